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
  colors.Release();  // held by m_names now
  m_watcher.CategoryAdded(name);
  return S_OK;
}

Owned<ColorMap> CategoryMap::RemoveOldest() noexcept {
  IStringT oldest;
  if (!m_names.KeyAt(0, oldest)) {
    return Owned<ColorMap>();
  }
  ColorMap* colors = nullptr;
  m_names.Remove(oldest, &colors);
  m_watcher.ColorsRemoved(*this, *colors);
  return Owned<ColorMap>(colors);
}

void CategoryMap::Clear(SpareStorage& spares) noexcept {
  for (int position = 0; position < m_names.Count(); ++position) {
    IStringT name;
    m_names.KeyAt(position, name);
    Owned<ColorMap> colors(m_names.Find(name));
    m_watcher.ColorsRemoved(*this, *colors);
    spares.Give(std::move(colors));
    spares.GiveName(std::move(name));
  }
  m_names.Clear();
}
