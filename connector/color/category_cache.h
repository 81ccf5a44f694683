// CategoryCache: the categories built on their first query, and the whole of
// the cache's policy. Its limit, m_cacheLimit (kLimit, never changed), is
// what the host reads from GetCacheLimit; the cache holds one category more
// than that (kHeld). A new category evicts the oldest only when more than
// the limit are held; a trim to a count evicts as many as the limit exceeds
// the count, however many are held. What leaves the cache goes to the
// spares, so the next category built takes its storage.
#pragma once

#include "connector/base/owned.h"
#include "connector/base/platform.h"
#include "connector/color/category_map.h"
#include "connector/color/category_map_watcher.h"
#include "connector/color/color_map.h"
#include "connector/color/spare_storage.h"
#include "connector/text/istring.h"

class CategoryCache {
 public:
  static constexpr unsigned int kLimit = 5;
  // The most categories the cache holds at once.
  static constexpr unsigned int kHeld = kLimit + 1;

  // The watcher hears of every category added and every map let go; the
  // spares take what leaves. Both must outlive the cache.
  CategoryCache(CategoryMapWatcher& watcher, SpareStorage& spares) noexcept
      : m_categories(watcher), m_spares(spares) {}
  CategoryCache(const CategoryCache&) = delete;
  CategoryCache& operator=(const CategoryCache&) = delete;

  unsigned int Limit() const noexcept { return m_cacheLimit; }
  int Count() const noexcept { return m_categories.Count(); }
  // The category's map, or null.
  const ColorMap* Find(const IStringT& name) const noexcept { return m_categories.Find(name); }

  // Caches the map under the name, evicting the oldest category first when
  // the cache holds more than its limit. S_OK: the cache holds the map
  // (`colors` is left null). Otherwise (the name is already cached, S_FALSE,
  // or a failure) the map goes to the spares, and the answer is the result.
  [[nodiscard]] HRESULT Add(const IStringT& name, Owned<ColorMap> colors) noexcept;
  // Evicts as many of the oldest categories as the limit exceeds `count`,
  // stopping when none is left.
  void Trim(unsigned int count) noexcept;
  // Lets every category go.
  void Clear() noexcept { m_categories.Clear(m_spares); }

 private:
  void EvictOldest() noexcept { m_spares.Give(m_categories.RemoveOldest()); }

  // Owns every ColorMap it holds, oldest first.
  CategoryMap m_categories;
  // Not owned: the colour table's, declared before the cache.
  SpareStorage& m_spares;
  const unsigned int m_cacheLimit = kLimit;
};
