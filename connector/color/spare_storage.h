// SpareStorage: what a colour table's category maps let go (a ColorMap
// evicted, trimmed or cleared by a scheme load; a name cleared with its
// category), kept with its storage for the next categories built. A map built
// again in the storage of one of the same size takes no memory, and a name
// copied into a spare name's storage neither, so a scheme switch, a trim and
// repaint, or a cache that thrashes settle to no allocation at all. The
// spares never outnumber what the table once held at the same time.
#pragma once

#include <utility>

#include "connector/base/growable_array.h"
#include "connector/base/owned.h"
#include "connector/color/color_map.h"
#include "connector/text/istring.h"

class SpareStorage {
 public:
  SpareStorage() noexcept = default;
  // Frees every spare.
  ~SpareStorage();
  SpareStorage(const SpareStorage&) = delete;
  SpareStorage& operator=(const SpareStorage&) = delete;

  // Keeps the map (none: nothing) for reuse; when there is no room to keep
  // it, it is freed.
  void Give(Owned<ColorMap> colors) noexcept;
  // The spare given last, or a new map; null when there is no room for one.
  [[nodiscard]] Owned<ColorMap> Take() noexcept;
  // Gives the map back, as Give does, and answers `result`: the one way a
  // step that could not keep a map it took ends.
  [[nodiscard]] HRESULT GiveBack(Owned<ColorMap> colors, HRESULT result) noexcept {
    Give(std::move(colors));
    return result;
  }

  // Keeps the name's storage for reuse; when there is no room to keep it, it
  // goes.
  void GiveName(IStringT name) noexcept;
  // A copy of the text, in a spare name's storage when one has room (see
  // IStringT::Assign); E_OUTOFMEMORY.
  [[nodiscard]] HRESULT TakeName(const char* text, IStringT* name) noexcept;

 private:
  // Each is owned: freed by the destructor unless taken.
  GrowableArray<ColorMap*> m_maps;
  GrowableArray<IStringT> m_names;
};
