// The colour data records (NCAColorIndex, ColorParam, ColorEntry,
// CategoryColors, SchemeColors, SchemeTable, SchemeNameEntry,
// SchemeNameTable), declared in the public header. They are also the binary
// format in which a host hands tables of its own to a colour table, every
// field in the order given, integers of 32 bits and pointers of the process's
// own width (color_record_layout.cpp holds the layout of each bitness).
#pragma once

#include <cstddef>
#include <cstdint>

#include "connector/base/platform.h"
#include "ovconnector/ovconnector.h"

// The colour kinds under the library's own names.
const DWORD kSystemColorKind = OV_COLOR_KIND_SYSTEM;
const DWORD kFixedColorKind = OV_COLOR_KIND_FIXED;
