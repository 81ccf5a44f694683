// A name kept from an earlier query gives its place to a new name once every
// kept place is taken. What the table remembered for the old name (its map,
// or that neither category map holds it) must not answer for the new one.
#include <gtest/gtest.h>

#include <string>

#include "color_table_fixture.h"
#include "connector/color/query_memory.h"

namespace {

TEST_F(ColorTableTest, ANameKeptInAReusedPlaceStartsWithNothingRemembered) {
  const COLORREF kDialog104 = RGB(161, 222, 255);
  const struct {
    const char* how;
    const char* first;   // the first name kept, whose place is reused first
    const char* reused;  // the name that takes its place
    COLORREF want;
  } kCases[] = {
      // "Unknown1" is remembered as in neither map; "Dialog" is in m_preloaded.
      {"after a name in neither map", "Unknown1", "Dialog", kDialog104},
      // "Dialog" is remembered with its map; "Nowhere" has none.
      {"after a name with a map", "Dialog", "Nowhere", kNoColor},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.how);
    IColorTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Initialize(), 1);
    // Fills every kept place, the first name's first.
    EXPECT_EQ(::ColorOf(table, row.first, 104), row.first == std::string("Dialog") ? kDialog104 : kNoColor);
    for (int i = 2; i <= QueryMemory::kKept; ++i) {
      const std::string unknown = "Unknown" + std::to_string(i);
      EXPECT_EQ(::ColorOf(table, unknown.c_str(), 104), kNoColor) << unknown;
    }
    EXPECT_EQ(::ColorOf(table, row.reused, 104), row.want);
    EXPECT_EQ(::ColorOf(table, row.reused, 104), row.want) << "asked again";
    EXPECT_EQ(table->Release(), 0u);
  }
}

}  // namespace
