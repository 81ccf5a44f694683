#include "connector/color/query_memory.h"

#include "connector/base/boundary.h"

HRESULT QueryMemory::Construct() noexcept {
  for (int i = 0; i < kFallbackCount; ++i) {
    OVC_RETURN_IF_FAILED(m_fallbacks[i].name.Assign(kFallbackCategories[i]));
  }
  return S_OK;
}

void QueryMemory::ColorsRemoved(const CategoryMap&, const ColorMap& colors) noexcept {
  // A name is held by at most one category map, so the name that leaves
  // either of them is in neither.
  ForEachSlot([&colors](QuerySlot& slot) {
    if (slot.colors == &colors) {
      slot.colors = nullptr;
      slot.absent = true;
    }
  });
}

void QueryMemory::CategoryAdded(const IStringT& name) noexcept {
  ForEachSlot([&name](QuerySlot& slot) {
    if (slot.absent && slot.name == name) {
      slot.absent = false;
    }
  });
}
