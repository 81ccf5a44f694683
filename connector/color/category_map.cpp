#include "connector/color/category_map.h"

#include <utility>

CategoryMap::~CategoryMap() {
  // The watcher is going too: it is not told.
  IStringT name;
  for (int position = 0; m_names.KeyAt(position, name); ++position) {
    delete m_names.Find(name);
  }
}

HRESULT CategoryMap::Add(const IStringT& name, Owned<ColorMap>& colors) noexcept {
  const HRESULT result = m_names.Add(name, colors.Get());
  if (result != S_OK) {
    return result;
  }
  static_cast<void>(colors.Detach());  // m_names holds it now
  m_watcher.CategoryAdded(name);
  return S_OK;
}

Owned<ColorMap> CategoryMap::RemoveOldest() noexcept {
  IStringT oldest;
  ColorMap* colors = nullptr;
  if (!m_names.RemoveAt(0, &oldest, &colors)) {
    return Owned<ColorMap>();
  }
  m_watcher.ColorsRemoved(*this, *colors);
  return Owned<ColorMap>(colors);
}

void CategoryMap::Clear(SpareStorage& spares) noexcept {
  // The newest first: each goes from the end of the order, where nothing
  // moves down after it.
  IStringT name;
  ColorMap* taken = nullptr;
  while (m_names.RemoveAt(m_names.Count() - 1, &name, &taken)) {
    Owned<ColorMap> colors(taken);
    m_watcher.ColorsRemoved(*this, *colors);
    spares.Give(std::move(colors));
    spares.GiveName(std::move(name));
  }
}
