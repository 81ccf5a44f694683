#include "connector/color/category_cache.h"

#include <utility>

HRESULT CategoryCache::Add(const IStringT& name, Owned<ColorMap> colors) noexcept {
  // Evicting only when more than the limit is held lets the cache hold one
  // more category than the limit.
  if (static_cast<unsigned int>(m_categories.Count()) > m_cacheLimit) {
    EvictOldest();
  }
  const HRESULT added = m_categories.Add(name, colors);
  return added == S_OK ? S_OK : m_spares.GiveBack(std::move(colors), added);
}

void CategoryCache::Trim(unsigned int count) noexcept {
  // The limit itself never changes.
  for (unsigned int remaining = count; remaining < m_cacheLimit; ++remaining) {
    EvictOldest();
  }
}
