// CategoryMap: category names to the ColorMaps built for them, oldest first;
// an NCVectorMap of names that owns every ColorMap it holds. Every change is
// told to the map's watcher (see CategoryMapWatcher) before a ColorMap leaves
// and after a category is added.
#pragma once

#include "connector/base/owned.h"
#include "connector/base/platform.h"
#include "connector/color/category_map_watcher.h"
#include "connector/color/color_map.h"
#include "connector/color/nc_vector_map.h"
#include "connector/color/spare_storage.h"
#include "connector/text/istring.h"

class CategoryMap {
 public:
  // The watcher must outlive the map.
  explicit CategoryMap(CategoryMapWatcher& watcher) noexcept : m_watcher(watcher) {}
  // Frees every ColorMap without telling the watcher, which is going too.
  ~CategoryMap();
  CategoryMap(const CategoryMap&) = delete;
  CategoryMap& operator=(const CategoryMap&) = delete;

  // The category's map, or null.
  const ColorMap* Find(const IStringT& name) const noexcept { return m_names.Find(name); }
  int Count() const noexcept { return m_names.Count(); }

  // S_OK when added: the map takes `colors` over (it is left null). S_FALSE
  // when the name is already present: `colors` stays the caller's.
  // E_OUTOFMEMORY leaves both as they were.
  [[nodiscard]] HRESULT Add(const IStringT& name, Owned<ColorMap>& colors) noexcept;
  // Removes the oldest category and hands its ColorMap back (for reuse, or to
  // be freed); null when the map is empty.
  Owned<ColorMap> RemoveOldest() noexcept;
  // Forgets every category, handing its ColorMap and its name to `spares`
  // for reuse, and keeps its own storage.
  void Clear(SpareStorage& spares) noexcept;

 private:
  // Each value is owned: freed only here, never null.
  NCVectorMap<IStringT, ColorMap*> m_names;
  CategoryMapWatcher& m_watcher;
};
