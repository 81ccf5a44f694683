// Finding a row of an installed table by its name: a scheme of a scheme
// table, a category of a scheme row. Both are this one search, made in the
// host's table as it stands at the moment of the search.
#pragma once

#include <cstdint>

#include "connector/base/platform.h"
#include "connector/text/host_text.h"
#include "connector/text/name_order.h"

// The first of `count` rows (in stored order) whose name has the bytes of
// `name`, in *found: S_OK. S_FALSE and null when there is none (also for a
// count of 0 or less, whose rows are never read). E_FAIL and null when a row
// with a null name comes first: it cannot be compared. A row's name is a
// host's text, read by the one rule for such text.
template <class Row>
[[nodiscard]] HRESULT FindNamedRow(const Row* rows, int32_t count, const char* name,
                                   const Row** found) noexcept {
  *found = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    if (rows[i].name == nullptr) {
      return E_FAIL;
    }
    // Equal names are equal bytes.
    if (SameName(name, HostText(rows[i].name))) {
      *found = &rows[i];
      return S_OK;
    }
  }
  return S_FALSE;
}
