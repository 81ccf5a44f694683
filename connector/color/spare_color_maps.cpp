/*
 * Recycles maps as a stack: Give pushes and Take pops the newest, the array's raw pointers
 * carrying ownership in between.
 */
#include "connector/color/spare_color_maps.h"

SpareColorMaps::~SpareColorMaps() {
  for (ColorMap* colors : m_maps) {
    delete colors;
  }
}

void SpareColorMaps::Give(Owned<ColorMap> colors) noexcept {
  // After a failed Append, colors still owns the map and frees it on return.
  if (colors != nullptr && SUCCEEDED(m_maps.Append(colors.Get()))) {
    colors.Release();  // held by m_maps now
  }
}

Owned<ColorMap> SpareColorMaps::Take() noexcept {
  if (m_maps.IsEmpty()) {
    return Owned<ColorMap>(new ColorMap());
  }
  Owned<ColorMap> colors(m_maps.Last());
  m_maps.Remove(m_maps.Count() - 1);
  return colors;
}
