// Every built-in colour row, in stored order, typed here on its own with the
// colours as red, green and blue (the library stores COLORREF numbers), so
// that a wrong row in the library shows as a difference. The colour tests
// check the library against it; the benchmark fills its peer from it.
#pragma once

#include <cstring>

#include "connector/base/platform.h"

enum RowKind { kFixed, kSystem };

struct BuiltinRow {
  const char* category;
  int index;
  RowKind kind;
  COLORREF value;  // the colour itself, or a system colour index
};

// One row a line, as the table is read.
// clang-format off
inline const BuiltinRow kBuiltinRows[] = {
    {"List", 1, kFixed, RGB(157, 153, 148)},
    {"List", 2, kFixed, RGB(255, 255, 255)},
    {"List", 3, kFixed, RGB(255, 251, 237)},
    {"List", 4, kFixed, RGB(0, 0, 0)},
    {"List", 114, kFixed, RGB(156, 106, 101)},
    {"List", 115, kFixed, RGB(255, 255, 255)},
    {"List", 7, kFixed, RGB(148, 145, 140)},
    {"List", 8, kFixed, RGB(185, 181, 176)},
    {"List", 10, kFixed, RGB(190, 91, 77)},
    {"List", 11, kFixed, RGB(128, 0, 8)},
    {"List", 12, kFixed, RGB(182, 109, 96)},
    {"List", 13, kFixed, RGB(185, 136, 125)},
    {"List", 15, kFixed, RGB(148, 142, 133)},
    {"List", 16, kFixed, RGB(148, 142, 133)},
    {"List", 17, kFixed, RGB(220, 213, 203)},
    {"List", 18, kFixed, RGB(0, 0, 0)},
    {"List", 33, kFixed, RGB(203, 196, 183)},
    {"List", 37, kFixed, RGB(211, 128, 112)},
    {"List", 38, kFixed, RGB(215, 160, 146)},
    {"List", 40, kFixed, RGB(203, 196, 183)},
    {"List", 43, kFixed, RGB(255, 251, 237)},
    {"List", 44, kFixed, RGB(0, 0, 0)},
    {"List", 51, kFixed, RGB(182, 109, 96)},
    {"List", 52, kFixed, RGB(185, 136, 125)},
    {"List", 53, kFixed, RGB(148, 145, 140)},
    {"List", 54, kFixed, RGB(148, 145, 140)},
    {"List", 55, kFixed, RGB(220, 213, 203)},
    {"List", 56, kFixed, RGB(0, 0, 0)},
    {"List", 57, kFixed, RGB(148, 145, 140)},
    {"List", 58, kFixed, RGB(220, 213, 203)},
    {"List", 60, kFixed, RGB(220, 213, 203)},
    {"List", 61, kFixed, RGB(0, 0, 0)},
    {"List", 62, kFixed, RGB(255, 251, 237)},
    {"List", 63, kFixed, RGB(0, 0, 0)},
    {"Dialog", 1, kSystem, COLOR_BTNFACE},
    {"Dialog", 3, kSystem, COLOR_BTNFACE},
    {"Dialog", 7, kFixed, RGB(133, 131, 126)},
    {"Dialog", 9, kFixed, RGB(0, 0, 212)},
    {"Dialog", 11, kFixed, RGB(128, 0, 8)},
    {"Dialog", 13, kFixed, RGB(255, 255, 255)},
    {"Dialog", 15, kFixed, RGB(255, 255, 255)},
    {"Dialog", 16, kFixed, RGB(133, 131, 126)},
    {"Dialog", 17, kFixed, RGB(133, 131, 126)},
    {"Dialog", 18, kFixed, RGB(255, 255, 255)},
    {"Dialog", 20, kFixed, RGB(133, 131, 126)},
    {"Dialog", 22, kFixed, RGB(168, 164, 162)},
    {"Dialog", 25, kFixed, RGB(220, 218, 218)},
    {"Dialog", 26, kFixed, RGB(0, 0, 0)},
    {"Dialog", 33, kFixed, RGB(168, 164, 162)},
    {"Dialog", 34, kFixed, RGB(204, 201, 199)},
    {"Dialog", 35, kFixed, RGB(237, 236, 236)},
    {"Dialog", 36, kFixed, RGB(0, 0, 0)},
    {"Dialog", 38, kFixed, RGB(204, 201, 199)},
    {"Dialog", 43, kFixed, RGB(255, 255, 255)},
    {"Dialog", 44, kFixed, RGB(0, 0, 0)},
    {"Dialog", 89, kFixed, RGB(184, 182, 176)},
    {"Dialog", 90, kFixed, RGB(156, 156, 255)},
    {"Dialog", 91, kFixed, RGB(184, 182, 176)},
    {"Dialog", 92, kFixed, RGB(184, 182, 176)},
    {"Dialog", 93, kFixed, RGB(234, 232, 232)},
    {"Dialog", 94, kFixed, RGB(184, 182, 176)},
    {"Dialog", 95, kFixed, RGB(205, 199, 197)},
    {"Dialog", 96, kFixed, RGB(234, 232, 232)},
    {"Dialog", 97, kFixed, RGB(170, 170, 170)},
    {"Dialog", 98, kFixed, RGB(205, 199, 197)},
    {"Dialog", 99, kFixed, RGB(225, 223, 219)},
    {"Dialog", 100, kFixed, RGB(244, 244, 244)},
    {"Dialog", 101, kFixed, RGB(170, 170, 170)},
    {"Dialog", 102, kFixed, RGB(255, 255, 255)},
    {"Dialog", 103, kFixed, RGB(170, 170, 170)},
    {"Dialog", 116, kFixed, RGB(153, 149, 144)},
    {"Dialog", 117, kFixed, RGB(214, 207, 197)},
    {"Dialog", 118, kSystem, COLOR_BTNFACE},
    {"Dialog", 119, kFixed, RGB(212, 166, 152)},
    {"Dialog", 120, kSystem, COLOR_BTNTEXT},
    {"Dialog", 121, kSystem, COLOR_BTNTEXT},
    {"Dialog", 122, kFixed, RGB(185, 89, 98)},
    {"Dialog", 123, kFixed, RGB(165, 161, 155)},
    {"Dialog", 125, kFixed, RGB(189, 184, 178)},
    {"Dialog", 126, kSystem, COLOR_BTNFACE},
    {"Dialog", 127, kFixed, RGB(184, 180, 171)},
    {"Dialog", 128, kFixed, RGB(194, 189, 182)},
    {"Dialog", 104, kFixed, RGB(161, 222, 255)},
};
// clang-format on

// The fixed colour of a built-in row, for tests that query a few rows by
// name; 0xFFFFFFFF, which no COLORREF is, for a row that is not there or
// stands for a system colour, so that a test asking for it fails.
inline COLORREF BuiltinColor(const char* category, int index) {
  for (const BuiltinRow& row : kBuiltinRows) {
    if (row.kind == kFixed && row.index == index && std::strcmp(row.category, category) == 0) {
      return row.value;
    }
  }
  return 0xFFFFFFFF;
}
