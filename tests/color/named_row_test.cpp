// FindNamedRow, the one search by name of an installed table's rows (a
// scheme's categories, a table's schemes), over the built-in tables and over
// small host tables.
#include <gtest/gtest.h>

#include "connector/color/builtin_tables.h"
#include "connector/color/named_row.h"
#include "tests/support/com_test_support.h"

namespace {

// Stands in for both a result and a rows pointer, and is only passed or compared here. As it isn't
// null, a null result afterwards proves that the search wrote it.
const CategoryColors* const kPoisoned = reinterpret_cast<const CategoryColors*>(Poison());

// The search over a scheme's categories.
HRESULT Find(const SchemeColors& scheme, const char* name, const CategoryColors** found) {
  // The count goes through unchecked, so zero and negative counts reach FindNamedRow itself.
  return FindNamedRow(scheme.rows, scheme.count, name, found);
}

TEST(NamedRowTest, FindsOnlyTheCategoriesOfTheBuiltinSchemes) {
  ASSERT_EQ(g_builtinOnDemandTable.count, 1);
  ASSERT_EQ(g_builtinPreloadTable.count, 1);
  const SchemeColors& onDemand = g_builtinOnDemandTable.rows[0];
  const SchemeColors& preload = g_builtinPreloadTable.rows[0];
  const SchemeColors* scheme = nullptr;
  ASSERT_EQ(FindNamedRow(g_builtinOnDemandTable.rows, 1, "Normal", &scheme), S_OK);
  EXPECT_EQ(scheme, &onDemand);
  // Case matters in the match. The variable still holds the row found just before, so the null
  // below shows that a miss clears it.
  EXPECT_EQ(FindNamedRow(g_builtinPreloadTable.rows, 1, "normal", &scheme), S_FALSE);
  EXPECT_EQ(scheme, nullptr);

  const CategoryColors* found = kPoisoned;
  ASSERT_EQ(Find(onDemand, "List", &found), S_OK);
  EXPECT_STREQ(found->name, "List");
  EXPECT_EQ(found->count, 34);
  ASSERT_EQ(Find(preload, "Dialog", &found), S_OK);
  EXPECT_STREQ(found->name, "Dialog");
  EXPECT_EQ(found->count, 49);

  // Near misses: a name only the other table has, a different case, a trailing blank and the empty
  // text.
  const struct {
    const SchemeColors* scheme;
    const char* name;
  } kMissing[] = {
      {&onDemand, "Dialog"}, {&onDemand, "NCAll_Common"}, {&onDemand, "list"}, {&onDemand, "List "},
      {&onDemand, ""},       {&preload, "List"},
  };
  for (const auto& missing : kMissing) {
    SCOPED_TRACE(missing.name);
    // Set again on each pass, because the miss before it left null here.
    found = kPoisoned;
    EXPECT_EQ(Find(*missing.scheme, missing.name, &found), S_FALSE);
    EXPECT_EQ(found, nullptr) << "a failed search answers no row";
  }
}

TEST(NamedRowTest, TakesTheFirstOfTwoRowsOfOneName) {
  // The rows are equal in content, so only their addresses can tell which one was found.
  const CategoryColors rows[] = {{"Twice", nullptr, 0}, {"Twice", nullptr, 0}};
  const SchemeColors scheme = {"Normal", rows, 2};
  const CategoryColors* found = nullptr;
  ASSERT_EQ(Find(scheme, "Twice", &found), S_OK);
  EXPECT_EQ(found, &rows[0]);
}

TEST(NamedRowTest, ACountOfZeroOrLessNeverReadsTheRows) {
  for (int32_t count : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(count);
    const SchemeColors scheme = {"Normal", kPoisoned, count};
    const CategoryColors* found = kPoisoned;
    EXPECT_EQ(Find(scheme, "List", &found), S_FALSE);
    EXPECT_EQ(found, nullptr);
  }
}

TEST(NamedRowTest, ARowWithANullNameFailsTheSearchWithEFail) {
  const CategoryColors rows[] = {
      {"First", nullptr, 0}, {nullptr, nullptr, 0}, {"Last", nullptr, 0}};
  const SchemeColors scheme = {"Normal", rows, 3};
  const CategoryColors* found = kPoisoned;
  EXPECT_EQ(Find(scheme, "First", &found), S_OK) << "a match before the null row ends the search";
  EXPECT_EQ(found, &rows[0]);
  // "Last" is at position 2, behind the null name at position 1, so the search fails before
  // reaching it. That differs from S_FALSE, which means no row matched.
  EXPECT_EQ(Find(scheme, "Last", &found), E_FAIL);
  EXPECT_EQ(found, nullptr);
}

TEST(NamedRowTest, ARowNamedByAResourceNumberIsTheEmptyTextAndIsNeverRead) {
  // 1 and 0xFFFF are the two ends of the resource number range. Row 0 already matches the empty
  // text, ahead of the real "" in row 2.
  const CategoryColors rows[] = {{reinterpret_cast<const char*>(1), nullptr, 0},
                                 {reinterpret_cast<const char*>(0xFFFF), nullptr, 0},
                                 {"", nullptr, 0}};
  const SchemeColors scheme = {"Normal", rows, 3};
  const CategoryColors* found = nullptr;
  EXPECT_EQ(Find(scheme, "", &found), S_OK);
  EXPECT_EQ(found, &rows[0]);
  // Matching nothing, this search has to pass all three rows, 0xFFFF included. Unlike a null name,
  // they don't turn the miss into E_FAIL.
  EXPECT_EQ(Find(scheme, "Other", &found), S_FALSE);
}

}  // namespace
