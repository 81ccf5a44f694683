#include "connector/color/find_category.h"

#include "connector/base/hresult_error.h"

int FindCategory(const SchemeColors* scheme, const IStringT& name, const CategoryColors** out) {
  if (scheme == nullptr || out == nullptr) {
    return 0;
  }
  const int32_t position = FindNamedRow(scheme->rows, scheme->count, name.GetString());
  if (position == kNullRowName) {
    ThrowHResult(E_FAIL);
  }
  if (position == kNoRow) {
    return 0;
  }
  *out = &scheme->rows[position];
  return 1;
}
