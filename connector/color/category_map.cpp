#include "connector/color/category_map.h"

CategoryMap::~CategoryMap() { FreeColors(nullptr); }

HRESULT CategoryMap::Add(const IStringT& name, Owned<ColorMap>& colors) noexcept {
  const HRESULT result = m_names.Add(name, colors.Get());
  if (result != S_OK) {
    return result;
  }
  colors.Release();  // held by m_names now
  m_watcher.CategoryAdded();
  return S_OK;
}

Owned<ColorMap> CategoryMap::RemoveOldest() noexcept {
  IStringT oldest;
  if (!m_names.KeyAt(0, oldest)) {
    return Owned<ColorMap>();
  }
  Owned<ColorMap> colors(m_names.Find(oldest));
  m_watcher.ColorsRemoved(*this, *colors);
  m_names.Remove(oldest);
  return colors;
}

void CategoryMap::Clear(Owned<ColorMap>& spare) noexcept {
  FreeColors(&spare);
  m_names.Clear();
}

void CategoryMap::FreeColors(Owned<ColorMap>* spare) noexcept {
  IStringT name;
  for (int position = 0; m_names.KeyAt(position, name); ++position) {
    Owned<ColorMap> colors(m_names.Find(name));
    // Without a spare this is the destructor, and the watcher is going too.
    if (spare != nullptr) {
      m_watcher.ColorsRemoved(*this, *colors);
      if (position + 1 == m_names.Count()) {
        *spare = std::move(colors);
      }
    }
  }
}
