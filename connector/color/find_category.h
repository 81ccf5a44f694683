// FindCategory: the category of one scheme with a given name.
#pragma once

#include "connector/base/platform.h"
#include "connector/color/color_records.h"
#include "connector/text/istring.h"

// Looks through the scheme's categories in stored order for the first whose
// name equals `name` and stores a pointer to that row through `out`. Answers
// S_OK when found; S_FALSE for a null scheme or out, a count of 0 or less, or
// no match, and `out` is then not written. E_FAIL when the search reaches a
// category row that holds a null name.
HRESULT FindCategory(const SchemeColors* scheme, const IStringT& name,
                     const CategoryColors** out) noexcept;
