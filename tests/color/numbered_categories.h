// NumberedCategories: an on-demand host table of the categories "C1" to "Cn"
// under "Normal", each with one colour at index 1 that is base + its number.
// A query's colour says which category answered, and two tables of other
// bases tell whether a category was still held or built anew.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/host_table.h"

class NumberedCategories : public HostTable {
 public:
  static constexpr int kMost = 9;

  NumberedCategories(int count, COLORREF base) : m_base(base) {
    EXPECT_LE(count, kMost);
    for (int n = 1; n <= count && n <= kMost; ++n) {
      Add(Name(n), ColourOf(n));
    }
  }

  // The category's name: "C1" for 1, up to kMost. The table keeps the
  // pointer, so the names are static.
  static const char* Name(int category) {
    static const char* const kNames[kMost] = {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9"};
    return kNames[category - 1];
  }
  COLORREF ColourOf(int category) const { return m_base + static_cast<COLORREF>(category); }

 private:
  COLORREF m_base;
};
