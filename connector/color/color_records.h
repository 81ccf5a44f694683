// The colour data records. They are also the binary format in which a host
// hands tables of its own to a colour table: every field in the order given,
// integers of 32 bits and pointers of the process's own width
// (color_record_layout.cpp holds the layout of each bitness).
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
