// FindCategory over the built-in tables and over small host tables.
#include <gtest/gtest.h>

#include "connector/color/builtin_tables.h"
#include "connector/color/find_category.h"
#include "tests/support/com_test_support.h"
#include "tests/support/names.h"

namespace {

// Calls FindCategory directly, without a colour table, and expects one of three answers: S_OK with
// the row written, S_FALSE when there is nothing to find, and E_FAIL when a row without a name
// stops the search. Where a search must fail, the out pointer starts as kUnwritten, which is no
// row of the tables, so a stray write is noticed. S_FALSE passes the SUCCEEDED macro, so a caller
// has to compare with S_OK before using the row.
const CategoryColors* const kUnwritten = reinterpret_cast<const CategoryColors*>(Poison());

TEST(FindCategoryTest, FindsOnlyTheCategoriesOfTheBuiltinSchemes) {
  ASSERT_EQ(g_builtinOnDemandTable.count, 1);
  ASSERT_EQ(g_builtinPreloadTable.count, 1);
  const SchemeColors* onDemand = &g_builtinOnDemandTable.rows[0];
  const SchemeColors* preload = &g_builtinPreloadTable.rows[0];
  EXPECT_STREQ(onDemand->name, "Normal");
  EXPECT_STREQ(preload->name, "Normal");

  const CategoryColors* found = kUnwritten;
  ASSERT_EQ(FindCategory(onDemand, Name("List"), &found), S_OK);
  EXPECT_STREQ(found->name, "List");
  EXPECT_EQ(found->count, 34);
  ASSERT_EQ(FindCategory(preload, Name("Dialog"), &found), S_OK);
  EXPECT_STREQ(found->name, "Dialog");
  EXPECT_EQ(found->count, 49);

  const struct {
    const SchemeColors* scheme;
    const char* name;
  } kMissing[] = {
      {onDemand, "Dialog"}, {onDemand, "NCAll_Common"}, {onDemand, "list"}, {onDemand, "List "},
      {onDemand, ""},       {onDemand, nullptr},        {preload, "List"},  {nullptr, "List"},
  };
  for (const auto& missing : kMissing) {
    SCOPED_TRACE(missing.name != nullptr ? missing.name : "(null)");
    // Set again for each row, since the finds above left a real row in it.
    found = kUnwritten;
    EXPECT_EQ(FindCategory(missing.scheme, Name(missing.name), &found), S_FALSE);
    EXPECT_EQ(found, kUnwritten) << "a failed search wrote its out pointer";
  }
  // "List" exists, so the null out pointer alone causes this answer.
  EXPECT_EQ(FindCategory(onDemand, Name("List"), nullptr), S_FALSE);
}

TEST(FindCategoryTest, TakesTheFirstOfTwoRowsOfOneName) {
  const CategoryColors rows[] = {{"Twice", nullptr, 0}, {"Twice", nullptr, 0}};
  const SchemeColors scheme = {"Normal", rows, 2};
  const CategoryColors* found = nullptr;
  ASSERT_EQ(FindCategory(&scheme, Name("Twice"), &found), S_OK);
  // Both rows have the same name, so only the address tells them apart.
  EXPECT_EQ(found, &rows[0]);
}

TEST(FindCategoryTest, ACountOfZeroOrLessNeverReadsTheRows) {
  const CategoryColors* poisonedRows = reinterpret_cast<const CategoryColors*>(Poison());
  for (int32_t count : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(count);
    const SchemeColors scheme = {"Normal", poisonedRows, count};
    const CategoryColors* found = kUnwritten;
    EXPECT_EQ(FindCategory(&scheme, Name("List"), &found), S_FALSE);
    EXPECT_EQ(found, kUnwritten);
  }
}

TEST(FindCategoryTest, ARowWithANullNameFailsTheSearchWithEFail) {
  const CategoryColors rows[] = {
      {"First", nullptr, 0}, {nullptr, nullptr, 0}, {"Last", nullptr, 0}};
  const SchemeColors scheme = {"Normal", rows, 3};
  const CategoryColors* found = kUnwritten;
  EXPECT_EQ(FindCategory(&scheme, Name("First"), &found), S_OK)
      << "a match before the null row ends the search";
  found = kUnwritten;
  // The rows are compared in stored order, so the null name in row 1 ends the search before "Last"
  // in row 2 is reached; a scan that skipped it would answer S_OK.
  EXPECT_EQ(FindCategory(&scheme, Name("Last"), &found), E_FAIL);
  EXPECT_EQ(found, kUnwritten);
}

}  // namespace
