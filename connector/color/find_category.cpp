#include "connector/color/find_category.h"

#include "connector/text/istring.h"

int FindCategory(const SchemeColors* scheme, const char* name, const CategoryColors** out) {
  if (scheme == nullptr || out == nullptr) {
    return 0;
  }
  const IStringT wanted(name);
  for (int32_t i = 0; i < scheme->count; ++i) {
    const CategoryColors& row = scheme->rows[i];
    if (wanted == row.name) {
      *out = &row;
      return 1;
    }
  }
  return 0;
}
