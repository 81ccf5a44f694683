#include "connector/color/category_map.h"

CategoryMap::~CategoryMap() { FreeColors(false); }

int CategoryMap::Add(const IStringT& name, std::unique_ptr<ColorMap>& colors) {
  if (!m_names.Add(name, colors.get())) {
    return 0;
  }
  colors.release();  // held by m_names now
  m_watcher.CategoryAdded();
  return 1;
}

std::unique_ptr<ColorMap> CategoryMap::RemoveOldest() noexcept {
  IStringT oldest;
  if (!m_names.KeyAt(0, oldest)) {
    return nullptr;
  }
  std::unique_ptr<ColorMap> colors(m_names.Find(oldest));
  m_watcher.ColorsRemoved(*this, *colors);
  m_names.Remove(oldest);
  return colors;
}

void CategoryMap::Clear() noexcept {
  FreeColors(true);
  m_names.Clear();
}

void CategoryMap::FreeColors(bool tellWatcher) noexcept {
  IStringT name;
  for (int position = 0; m_names.KeyAt(position, name); ++position) {
    const std::unique_ptr<ColorMap> colors(m_names.Find(name));
    if (tellWatcher) {
      m_watcher.ColorsRemoved(*this, *colors);
    }
  }
}
