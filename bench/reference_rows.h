// The colours of the built-in scheme "Normal" ("Dialog" and "List"), as the
// benchmark's own copy: the peer is filled from it, and the answers of the
// colour table are checked against it before anything is timed.
#pragma once

#include "connector/color/color_records.h"

extern const SchemeColors kReferenceScheme;
