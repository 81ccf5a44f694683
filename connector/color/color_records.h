// The colour data records (NCAColorIndex, ColorParam, ColorEntry,
// CategoryColors, SchemeColors, SchemeTable, SchemeNameEntry,
// SchemeNameTable), declared in the public header: they are also the binary
// format in which a host hands tables of its own to a colour table. On 32-bit
// Windows every field is 32 bits, in the order given, with no gaps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "connector/base/platform.h"
#include "ovconnector/ovconnector.h"

// The colour kinds under the library's own names.
const DWORD kSystemColorKind = OV_COLOR_KIND_SYSTEM;
const DWORD kFixedColorKind = OV_COLOR_KIND_FIXED;

// A colour index is a signed 32-bit number in every build, so a row of colours
// has the same size whatever the pointer size.
static_assert(sizeof(NCAColorIndex) == 4 && sizeof(ColorEntry) == 12,
              "a colour row is an index, a kind and a value of 32 bits each");

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(ColorEntry) == 12, "ColorEntry crosses the interface as 12 bytes");
static_assert(offsetof(ColorEntry, param) == 4, "ColorEntry: param follows index");
static_assert(sizeof(CategoryColors) == 12, "CategoryColors crosses the interface as 12 bytes");
static_assert(offsetof(CategoryColors, rows) == 4 && offsetof(CategoryColors, count) == 8,
              "CategoryColors: name, rows, count");
static_assert(sizeof(SchemeColors) == 12, "SchemeColors crosses the interface as 12 bytes");
static_assert(offsetof(SchemeColors, rows) == 4 && offsetof(SchemeColors, count) == 8,
              "SchemeColors: name, rows, count");
static_assert(sizeof(SchemeTable) == 8 && offsetof(SchemeTable, count) == 4,
              "SchemeTable: rows, count");
static_assert(sizeof(SchemeNameEntry) == 8 && offsetof(SchemeNameEntry, displayName) == 4,
              "SchemeNameEntry: name, display name");
static_assert(sizeof(SchemeNameTable) == 8 && offsetof(SchemeNameTable, count) == 4,
              "SchemeNameTable: rows, count");
#endif
