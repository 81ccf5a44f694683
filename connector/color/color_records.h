// The colour data records. They are also the binary format in which a host
// hands tables of its own to a colour table, so on 32-bit Windows every field
// is 32 bits, in the order given, with no gaps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "connector/base/platform.h"

// A colour slot of the host's user interface. The numbers are the host's;
// the library uses them only as keys, ordered as signed 32-bit integers.
enum NCAColorIndex : int32_t {};

// ColorParam::kind for a Windows system colour index; any other kind is a
// COLORREF (0x00BBGGRR) stored as it is.
const DWORD kSystemColorKind = 1;
const DWORD kFixedColorKind = 0;

struct ColorParam {
  DWORD kind;
  DWORD value;
};

struct ColorEntry {
  NCAColorIndex index;
  ColorParam param;
};

struct CategoryColors {
  const char* name;
  const ColorEntry* rows;
  int32_t count;  // 0 or less: no rows, and rows is never read
};

struct SchemeColors {
  const char* name;
  const CategoryColors* rows;
  int32_t count;
};

struct SchemeTable {
  const SchemeColors* rows;
  int32_t count;
};

struct SchemeNameEntry {
  const char* name;
  const char* displayName;  // handed to the host byte for byte
};

struct SchemeNameTable {
  const SchemeNameEntry* rows;
  int32_t count;
};

#ifdef _WIN32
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
