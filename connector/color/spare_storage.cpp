/*
 * Keeps two stacks of spares, maps by raw pointer and names by value; both are filled and emptied
 * at the end, so no other element has to move.
 */
#include "connector/color/spare_storage.h"

#include <utility>

SpareStorage::~SpareStorage() {
  for (ColorMap* colors : m_maps) {
    delete colors;
  }
}

void SpareStorage::Give(Owned<ColorMap> colors) noexcept {
  if (colors != nullptr && SUCCEEDED(m_maps.Append(colors.Get()))) {
    static_cast<void>(colors.Detach());  // m_maps holds it now
  }
}

Owned<ColorMap> SpareStorage::Take() noexcept {
  if (m_maps.IsEmpty()) {
    return Owned<ColorMap>(new ColorMap());
  }
  // Until Remove drops the slot, both `colors` and m_maps point at this map; left there, the
  // destructor would delete it again.
  Owned<ColorMap> colors(m_maps.Last());
  m_maps.Remove(m_maps.Count() - 1);
  return colors;
}

void SpareStorage::GiveName(IStringT name) noexcept {
  if (!name.IsEmpty()) {
    // Without room, the name just goes: a spare is only a saving.
    static_cast<void>(m_names.Append(std::move(name)));
  }
}

HRESULT SpareStorage::TakeName(const char* text, IStringT* name) noexcept {
  if (!m_names.IsEmpty()) {
    *name = std::move(m_names[m_names.Count() - 1]);
    m_names.Remove(m_names.Count() - 1);
  }
  // If this fails, the spare's storage stays with `*name` and doesn't return to m_names.
  return name->Assign(text);
}
