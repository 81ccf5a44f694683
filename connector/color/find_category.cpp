#include "connector/color/find_category.h"

HRESULT FindCategory(const SchemeColors* scheme, const IStringT& name,
                     const CategoryColors** out) noexcept {
  if (scheme == nullptr || out == nullptr) {
    return S_FALSE;
  }
  for (int32_t i = 0; i < scheme->count; ++i) {
    const CategoryColors& row = scheme->rows[i];
    if (row.name == nullptr) {
      return E_FAIL;
    }
    if (name == row.name) {
      *out = &row;
      return S_OK;
    }
  }
  return S_FALSE;
}
