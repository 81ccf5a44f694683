/*
 * Turns FindNamedRow's two negative results into HRESULTs, so that a null row name met before any
 * match is told apart from a plain miss.
 */
#include "connector/color/find_category.h"

HRESULT FindCategory(const SchemeColors* scheme, const IStringT& name,
                     const CategoryColors** out) noexcept {
  if (scheme == nullptr || out == nullptr) {
    return S_FALSE;
  }
  const int32_t position = FindNamedRow(scheme->rows, scheme->count, name.GetString());
  if (position == kNullRowName) {
    return E_FAIL;
  }
  if (position == kNoRow) {
    return S_FALSE;
  }
  *out = &scheme->rows[position];
  return S_OK;
}
