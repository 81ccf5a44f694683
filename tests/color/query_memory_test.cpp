// A name kept from an earlier query gives its place to a new name once every
// kept place is taken. What the table remembered for the old name (its map,
// or that neither category map holds it) must not answer for the new one.
#include <gtest/gtest.h>

#include <string>

#include "color_table_fixture.h"
#include "connector/color/kept_names.h"

namespace {

TEST_F(ColorTableTest, ANameKeptInAReusedPlaceStartsWithNothingRemembered) {
  const COLORREF kDialog104 = RGB(161, 222, 255);
  const struct {
    const char* how;
    const char* first;   // the first name kept, whose place is reused first
    const char* reused;  // the name that takes its place
    int index;
    COLORREF want;
  } kCases[] = {
      // "Unknown1" is remembered as in neither map; "Dialog" is in m_preloaded.
      {"after a name in neither map", "Unknown1", "Dialog", 104, kDialog104},
      // "Dialog" is remembered with its map; "Nowhere" has none.
      {"after a name with a map", "Dialog", "Nowhere", 104, kNoColor},
      // No table could build "Unknown1"; "List" is built on demand.
      {"after a name no table builds", "Unknown1", "List", 1, RGB(157, 153, 148)},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.how);
    IColorTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Initialize(), 1);
    // Fills every kept place, the first name's first.
    EXPECT_EQ(::ColorOf(table, row.first, row.index),
              row.first == std::string("Dialog") ? kDialog104 : kNoColor);
    for (int i = 2; i <= KeptNames::kKept; ++i) {
      const std::string unknown = "Unknown" + std::to_string(i);
      EXPECT_EQ(::ColorOf(table, unknown.c_str(), row.index), kNoColor) << unknown;
    }
    EXPECT_EQ(::ColorOf(table, row.reused, row.index), row.want);
    EXPECT_EQ(::ColorOf(table, row.reused, row.index), row.want) << "asked again";
    EXPECT_EQ(table->Release(), 0u);
  }
}

TEST_F(ColorTableTest, ACategoryThatCouldNotBeBuiltIsTriedAgainUnderAnotherSchemeOrTable) {
  // "Later" exists only under "Other", or in a second on-demand table.
  const ColorEntry later[] = {{static_cast<NCAColorIndex>(1), {kFixedColorKind, 0x00030201}}};
  const CategoryColors otherRows[] = {{"Later", later, 1}};
  const SchemeColors schemes[] = {{"Normal", nullptr, 0}, {"Other", otherRows, 1}};
  const SchemeTable onDemand = {schemes, 2};
  const SchemeColors preloadSchemes[] = {{"Normal", nullptr, 0}, {"Other", nullptr, 0}};
  const SchemeTable preload = {preloadSchemes, 2};
  const HostTable second("Later", 0x00030201);
  const struct {
    const char* how;
    void (*change)(IColorTable* table, const SchemeTable* second);
  } kChanges[] = {
      {"SetScheme",
       [](IColorTable* t, const SchemeTable*) { EXPECT_EQ(t->SetScheme("Other"), 1); }},
      {"a new default scheme and Initialize",
       [](IColorTable* t, const SchemeTable*) {
         t->SetDefaultScheme("Other");
         EXPECT_EQ(t->Initialize(), 1);
       }},
      {"another on-demand table",
       [](IColorTable* t, const SchemeTable* s) { t->SetOnDemandTable(s); }},
  };
  for (const auto& row : kChanges) {
    SCOPED_TRACE(row.how);
    IColorTable* table = NewTable();
    ASSERT_NE(table, nullptr);
    table->SetPreloadTable(&preload);
    table->SetOnDemandTable(&onDemand);
    ASSERT_EQ(table->SetScheme("Normal"), 1);
    for (int query = 0; query < 3; ++query) {
      EXPECT_EQ(::ColorOf(table, "Later", 1), kNoColor);
    }
    row.change(table, second.Table());
    EXPECT_EQ(::ColorOf(table, "Later", 1), 0x00030201u);
    EXPECT_EQ(table->Release(), 0u);
  }
}

}  // namespace
