#include "connector/color/category_map.h"

CategoryMap::~CategoryMap() { FreeColors(nullptr); }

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

void CategoryMap::Clear(std::unique_ptr<ColorMap>& spare) noexcept {
  FreeColors(&spare);
  m_names.Clear();
}

void CategoryMap::FreeColors(std::unique_ptr<ColorMap>* spare) noexcept {
  IStringT name;
  for (int position = 0; m_names.KeyAt(position, name); ++position) {
    std::unique_ptr<ColorMap> colors(m_names.Find(name));
    // Without a spare this is the destructor, and the watcher is going too.
    if (spare != nullptr) {
      m_watcher.ColorsRemoved(*this, *colors);
      if (position + 1 == m_names.Count()) {
        *spare = std::move(colors);
      }
    }
  }
}
