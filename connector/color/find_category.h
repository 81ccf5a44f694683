// FindCategory: the category of one scheme with a given name.
#pragma once

#include "connector/color/color_records.h"
#include "connector/text/istring.h"

// Looks through the scheme's categories in stored order for the first whose
// name equals `name` and stores a pointer to that row through `out`. Answers
// 1 when found; 0 for a null scheme or out, a count of 0 or less, or no
// match, and `out` is then not written. Throws HResultError(E_FAIL) when a
// category row holds a null name.
int FindCategory(const SchemeColors* scheme, const IStringT& name, const CategoryColors** out);
