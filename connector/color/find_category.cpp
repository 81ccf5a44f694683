#include "connector/color/find_category.h"

int FindCategory(const SchemeColors* scheme, const IStringT& name, const CategoryColors** out) {
  if (scheme == nullptr || out == nullptr) {
    return 0;
  }
  for (int32_t i = 0; i < scheme->count; ++i) {
    const CategoryColors& row = scheme->rows[i];
    if (name == row.name) {
      *out = &row;
      return 1;
    }
  }
  return 0;
}
