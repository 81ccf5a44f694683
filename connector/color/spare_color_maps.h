// SpareColorMaps: the ColorMaps that a colour table's category maps let go
// (evicted, trimmed, or cleared by a scheme load), kept with their storage for
// the next categories built. A map built again in the storage of one of the
// same size takes no memory, so a scheme switch, a trim and repaint, or a
// cache that thrashes settle to no allocation at all. The spares never
// outnumber the maps the table once held at the same time.
#pragma once

#include "connector/base/growable_array.h"
#include "connector/base/owned.h"
#include "connector/color/color_map.h"

class SpareColorMaps {
 public:
  SpareColorMaps() noexcept = default;
  // Frees every spare.
  ~SpareColorMaps();
  SpareColorMaps(const SpareColorMaps&) = delete;
  SpareColorMaps& operator=(const SpareColorMaps&) = delete;

  // Keeps the map (none: nothing) for reuse; when there is no room to keep
  // it, it is freed.
  void Give(Owned<ColorMap> colors) noexcept;
  // The spare given last, or a new map; null when there is no room for one.
  Owned<ColorMap> Take() noexcept;

 private:
  // Each is owned: freed by the destructor unless taken.
  GrowableArray<ColorMap*> m_maps;
};
