// Host tables and arguments that break the rules: the table answers its
// failure values, holds on to nothing it built and did not keep, and goes on
// answering afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "color_table_fixture.h"
#include "connector/color/color_map.h"
#include "numbered_categories.h"

namespace {

const NCAColorIndex kIndex1 = static_cast<NCAColorIndex>(1);
const NCAColorIndex kIndex2 = static_cast<NCAColorIndex>(2);

// Gives the address from Poison() whatever row type a table field needs. It is meant for counts of
// zero or less, where no row may be read.
template <class Row>
const Row* PoisonedRows() {
  return reinterpret_cast<const Row*>(Poison());
}

// One good category, "Good" (index 1), for checking that a table still works.
const ColorEntry kGoodRows[] = {{kIndex1, {kFixedColorKind, 0x00000601}}};
// Each level is a pointer to rows with their count: the table holds one scheme, "Normal", which
// holds one category, "Good", whose index 1 is the fixed colour 0x601.
const CategoryColors kGoodCategories[] = {{"Good", kGoodRows, 1}};
const SchemeColors kGoodSchemes[] = {{"Normal", kGoodCategories, 1}};
const SchemeTable kGoodTable = {kGoodSchemes, 1};

// The built-in data still answers, and so does a good host table, in both
// of its roles.
void ExpectStillUsable(IColorTable* table) {
  // With no on-demand table set, 0x601 has to come from what Initialize loads.
  table->SetPreloadTable(&kGoodTable);
  table->SetOnDemandTable(nullptr);
  table->SetDefaultScheme("Normal");
  EXPECT_EQ(table->Initialize(), 1);
  EXPECT_EQ(ColorOf(table, "Good", 1), 0x601u);
  // The roles are now swapped: Initialize answers 0, yet the query must still find "Good" through
  // the on-demand table under the default scheme "Normal".
  table->SetPreloadTable(nullptr);
  table->SetOnDemandTable(&kGoodTable);
  EXPECT_EQ(table->Initialize(), 0) << "no preload table";
  EXPECT_EQ(ColorOf(table, "Good", 1), 0x601u);
  EXPECT_STREQ(table->GetScheme(), "Normal");
}

TEST_F(ColorTableTest, SetSchemeWithoutANameChangesNothing) {
  ASSERT_EQ(m_table->Initialize(), 1);
  EXPECT_EQ(m_table->SetScheme(nullptr), 0);
  EXPECT_STREQ(m_table->GetScheme(), "Normal");
  // Two different categories are queried, so that the check covers more of the loaded scheme than
  // the category used last.
  EXPECT_EQ(ColorOf("Dialog", 7), RGB(133, 131, 126)) << "the loaded scheme must stay";
  EXPECT_EQ(ColorOf("List", 1), RGB(157, 153, 148));
}

TEST_F(ColorTableTest, NullSchemeNamesInHostTablesFailTheCallOnly) {
  // The null name stands before a valid "Normal", so a search in row order meets it first. The
  // expected result is a failed lookup, not a skipped row.
  const SchemeColors schemes[] = {{nullptr, kGoodCategories, 1}, {"Normal", kGoodCategories, 1}};
  const SchemeTable table = {schemes, 2};
  m_table->SetPreloadTable(&table);
  EXPECT_EQ(m_table->Initialize(), 0);
  EXPECT_EQ(m_table->SetScheme("Other"), 0);
  m_table->SetOnDemandTable(&table);
  EXPECT_EQ(ColorOf("Good", 1), kNoColor);
  EXPECT_EQ(m_table->GetSchemeIndex("Normal"), -1);
  // A null argument must not count as a match for the row whose name is null.
  EXPECT_EQ(m_table->GetSchemeIndex(nullptr), -1);
  ExpectStillUsable(m_table);
}

// A query that meets a scheme row with a null name fails: it does not fall
// back to the common category, which a table of its own would answer.
TEST_F(ColorTableTest, ANullSchemeNameInTheOnDemandTableFailsTheQueryWithoutFallback) {
  const ColorEntry commonRows[] = {{kIndex1, {kFixedColorKind, 0x00000901}}};
  const CategoryColors common[] = {{"NCAll_Common", commonRows, 1}};
  const SchemeColors preloadSchemes[] = {{"Normal", common, 1}};
  const SchemeTable preload = {preloadSchemes, 1};
  const SchemeColors onDemandSchemes[] = {{nullptr, kGoodCategories, 1},
                                          {"Normal", kGoodCategories, 1}};
  const SchemeTable onDemand = {onDemandSchemes, 2};
  m_table->SetPreloadTable(&preload);
  m_table->SetOnDemandTable(&onDemand);
  ASSERT_EQ(m_table->Initialize(), 1);
  EXPECT_EQ(ColorOf("Good", 1), kNoColor) << "the search failed: no fallback";
  EXPECT_EQ(ColorOf("NCAll_Common", 1), 0x901u);
  EXPECT_EQ(ColorOf("Good", 1), kNoColor) << "asked again";
}

TEST_F(ColorTableTest, NullCategoryNamesInHostTablesFailTheCallOnly) {
  const CategoryColors categories[] = {{nullptr, kGoodRows, 1}, {"Good", kGoodRows, 1}};
  const SchemeColors schemes[] = {{"Normal", categories, 2}};
  const SchemeTable table = {schemes, 1};
  m_table->SetOnDemandTable(&table);
  EXPECT_EQ(ColorOf("Good", 1), kNoColor) << "the search meets the null name first";
  EXPECT_EQ(ColorOf(nullptr, 1), kNoColor);
  ExpectStillUsable(m_table);
}

TEST_F(ColorTableTest, ACategoryWithARepeatedIndexIsRefused) {
  // Index 1 comes first and last with index 2 between them. Index 2 itself is not repeated, so its
  // failing query shows that the whole category is refused, not just the repeated row.
  const ColorEntry repeated[] = {{kIndex1, {kFixedColorKind, 0x00000701}},
                                 {kIndex2, {kFixedColorKind, 0x00000702}},
                                 {kIndex1, {kFixedColorKind, 0x00000703}}};
  const CategoryColors categories[] = {{"Good", kGoodRows, 1}, {"Twice", repeated, 3}};
  const SchemeColors schemes[] = {{"Normal", categories, 2}};
  const SchemeTable table = {schemes, 1};

  // On demand: the query fails, and nothing of the category is kept.
  m_table->SetOnDemandTable(&table);
  EXPECT_EQ(ColorOf("Twice", 2), kNoColor);
  EXPECT_EQ(ColorOf("Twice", 1), kNoColor);
  EXPECT_EQ(ColorOf("Good", 1), 0x601u);

  // Preloaded: the load fails, and the categories before it stay.
  m_table->SetPreloadTable(&table);
  // Without an on-demand table, "Good" can only answer from what the failed load kept. It stands
  // before "Twice" in the scheme, so it was already built when the load stopped.
  m_table->SetOnDemandTable(nullptr);
  EXPECT_EQ(m_table->Initialize(), 0);
  EXPECT_EQ(ColorOf("Good", 1), 0x601u);
  EXPECT_EQ(ColorOf("Twice", 2), kNoColor);
  ExpectStillUsable(m_table);
}

// ColorMap::Build itself: a repeated index refuses the whole category, in
// whatever order the rows come, and leaves nothing of the map built before.
TEST(ColorMapBuildTest, ARepeatedIndexRefusesTheCategory) {
  // Far from order, with the repeat in the middle of the descent.
  std::vector<ColorEntry> descending;
  // Gives 200 rows with indexes 200 down to 1. The extra row for index 100 then goes at the end,
  // 100 rows after its twin, so comparing neighbours as given would not find the repeat.
  for (int32_t index = 200; index > 0; --index) {
    descending.push_back({static_cast<NCAColorIndex>(index), {kFixedColorKind, 0x700}});
  }
  descending.push_back({static_cast<NCAColorIndex>(100), {kFixedColorKind, 0x701}});
  // In the ascending case the repeated rows differ in colour kind, so the index alone decides what
  // a repeat is. In the second case index 1 separates the two rows for index 2.
  const struct {
    const char* how;
    std::vector<ColorEntry> rows;
  } kCases[] = {
      {"ascending",
       {{kIndex1, {kFixedColorKind, 0x701}},
        {kIndex1, {kSystemColorKind, 0x702}},
        {kIndex2, {kFixedColorKind, 0x703}}}},
      {"out of order",
       {{kIndex2, {kFixedColorKind, 0x701}},
        {kIndex1, {kFixedColorKind, 0x702}},
        {kIndex2, {kFixedColorKind, 0x703}}}},
      {"far from order", descending},
  };
  for (const auto& refused : kCases) {
    SCOPED_TRACE(refused.how);
    ColorMap colors;
    // The map is filled first, so that the empty count and the failed search for index 1 below
    // prove the earlier contents gone as well.
    ASSERT_EQ(colors.Build(CategoryColors{"Good", kGoodRows, 1}), S_OK);
    // S_FALSE is a success code by sign, so a caller testing only FAILED would miss the refusal.
    EXPECT_EQ(colors.Build(CategoryColors{"Twice", refused.rows.data(),
                                          static_cast<int32_t>(refused.rows.size())}),
              S_FALSE);
    EXPECT_EQ(colors.Count(), 0) << "a refused category answers nothing";
    EXPECT_EQ(colors.Find(kIndex1), nullptr);
  }
}

TEST_F(ColorTableTest, GetColorWithoutAPlaceForTheColourAnswers0) {
  // The two tables start from different base colours, so an answer shows which of them it came
  // from.
  const NumberedCategories onDemand(3, 0x00100000);
  const HostTable preload("P", 0x00200000);
  m_table->SetPreloadTable(preload.Table());
  m_table->SetOnDemandTable(onDemand.Table());
  ASSERT_EQ(m_table->Initialize(), 1);
  // The current category, a switch, an on-demand build, and the fallback.
  ASSERT_EQ(ColorOf("C1", 1), onDemand.ColourOf(1));
  // The last two queries add an empty category name and an index that the known category "P"
  // lacks. Each must answer 0 with a null result pointer, whichever path the lookup takes.
  const struct {
    const char* category;
    int index;
  } kQueries[] = {{"C1", 1}, {"P", 1}, {"C3", 1}, {"Unknown", 1}, {"", 1}, {"P", 7}};
  for (const auto& query : kQueries) {
    SCOPED_TRACE(query.category);
    const UniqueBstr name = MakeBstr(query.category);
    EXPECT_EQ(m_table->GetColor(name.Get(), static_cast<NCAColorIndex>(query.index), nullptr), 0);
  }
  // Queries that had nowhere to put a colour must not spoil the table: C3, first asked for with a
  // null pointer, answers normally now, and so does C2, which was not queried before.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(ColorOf(NumberedCategories::Name(i), 1), onDemand.ColourOf(i));
  }
  EXPECT_EQ(ColorOf("P", 1), 0x00200000u);
}

TEST_F(ColorTableTest, ARepeatedPreloadCategoryFailsTheLoadAndKeepsTheFirst) {
  // Same category name and index as the first "Good" but another colour, so reading 0x601 rather
  // than 0x801 tells which of the two was kept.
  const ColorEntry otherRows[] = {{kIndex1, {kFixedColorKind, 0x00000801}}};
  const CategoryColors categories[] = {{"Good", kGoodRows, 1}, {"Good", otherRows, 1}};
  const SchemeColors schemes[] = {{"Normal", categories, 2}};
  const SchemeTable table = {schemes, 1};
  m_table->SetPreloadTable(&table);
  EXPECT_EQ(m_table->Initialize(), 0);
  EXPECT_EQ(ColorOf("Good", 1), 0x601u);
  ExpectStillUsable(m_table);
}

TEST_F(ColorTableTest, RowsOfACountOfZeroOrLessAreNeverRead) {
  // Negative counts must behave like zero. INT32_MIN is the extreme case, where even subtracting
  // one or changing the sign would overflow.
  for (int32_t count : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(count);
    // The empty category comes first, so the load and the search both have to get past it to reach
    // "Good".
    const CategoryColors categories[] = {{"Empty", PoisonedRows<ColorEntry>(), count},
                                         {"Good", kGoodRows, 1}};
    const SchemeColors schemes[] = {{"Normal", categories, 2},
                                    {"NoCategories", PoisonedRows<CategoryColors>(), count}};
    const SchemeTable table = {schemes, 2};
    // Here the top level itself is empty: no schemes and no scheme names, again with row pointers
    // that must not be followed.
    const SchemeTable noSchemes = {PoisonedRows<SchemeColors>(), count};
    const SchemeNameTable noNames = {PoisonedRows<SchemeNameEntry>(), count};

    // An empty category builds, answers nothing, and falls back.
    m_table->SetPreloadTable(&table);
    m_table->SetOnDemandTable(&table);
    m_table->SetDefaultScheme("Normal");
    EXPECT_EQ(m_table->Initialize(), 1);
    EXPECT_EQ(ColorOf("Empty", 1), kNoColor);
    EXPECT_EQ(ColorOf("Good", 1), 0x601u);
    // Loading succeeds because there is nothing to fail on, but "Good" then has no colour: it
    // belongs to "Normal", and the on-demand table is the same table, with no categories in this
    // scheme either.
    EXPECT_EQ(m_table->SetScheme("NoCategories"), 1) << "a scheme without categories loads";
    EXPECT_EQ(ColorOf("Good", 1), kNoColor);

    m_table->SetPreloadTable(&noSchemes);
    m_table->SetOnDemandTable(&noSchemes);
    m_table->SetSchemeNameTable(&noNames);
    // Unlike a scheme without categories, a table without schemes fails the load, since the
    // default scheme "Normal" cannot be found in it.
    EXPECT_EQ(m_table->Initialize(), 0);
    EXPECT_EQ(ColorOf("Good", 1), kNoColor);
    EXPECT_EQ(m_table->GetSchemeIndex("Normal"), -1);
    EXPECT_EQ(m_table->GetSchemeCount(), 0);
    // With a count of 0, even index 0 is past the end, so both name getters must answer null
    // instead of reading the first row.
    EXPECT_EQ(m_table->GetSchemeName(0), nullptr);
    EXPECT_EQ(m_table->GetSchemeDisplayName(0), nullptr);
  }
  ExpectStillUsable(m_table);
}

}  // namespace
