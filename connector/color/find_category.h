// Finding a row of an installed table by its name: a scheme of a scheme
// table, a category of a scheme. Both are the one search, FindNamedRow.
#pragma once

#include <cstdint>

#include "connector/base/platform.h"
#include "connector/color/color_records.h"
#include "connector/text/host_text.h"
#include "connector/text/istring.h"
#include "connector/text/name_order.h"

// What FindNamedRow answers when it finds no row.
const int32_t kNoRow = -1;
// A row before the first match holds a null name, which cannot be compared.
const int32_t kNullRowName = -2;

// The position of the first of `count` rows (in stored order) whose name has
// the bytes of `name`; kNoRow when there is none (also for a count of 0 or
// less, whose rows are never read), kNullRowName when a row with a null name
// comes first.
template <class Row>
int32_t FindNamedRow(const Row* rows, int32_t count, const char* name) noexcept {
  for (int32_t i = 0; i < count; ++i) {
    if (rows[i].name == nullptr) {
      return kNullRowName;
    }
    // Equal names are equal bytes; a row's name is a host's text.
    if (SameName(name, HostText(rows[i].name))) {
      return i;
    }
  }
  return kNoRow;
}

// Looks through the scheme's categories in stored order for the first whose
// name equals `name` and stores a pointer to that row through `out`. Answers
// S_OK when found; S_FALSE for a null scheme or out, a count of 0 or less, or
// no match, and `out` is then not written. E_FAIL when the search reaches a
// category row that holds a null name.
HRESULT FindCategory(const SchemeColors* scheme, const IStringT& name,
                     const CategoryColors** out) noexcept;
