// The colour data built into the library: one scheme, "Normal", split over a
// preload table (the category "Dialog") and an on-demand table (the category
// "List"), and the scheme-name table that offers it to the host. Constant
// data of static lifetime, shared by every colour table; nothing writes,
// copies or frees it.
#pragma once

#include "connector/color/color_records.h"

extern const SchemeNameTable g_builtinSchemeNameTable;
extern const SchemeTable g_builtinPreloadTable;
extern const SchemeTable g_builtinOnDemandTable;
