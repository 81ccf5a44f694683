// The built-in colour data, as a host sees it through a colour table.
#include <gtest/gtest.h>

#include <cstring>

#include "color_table_fixture.h"
#include "connector/color/category_cache.h"
#include "tests/support/expected_builtin_colors.h"

namespace {

// Reads the built-in data only through the host's interface: each test asks a new table for
// colours or scheme names and compares the answers with the expected ones. The order of calls
// matters, since a preloaded category answers only after Initialize, while an on-demand one is
// built by the first query. ColorOf turns a failed query into kNoColor, so a missing row fails the
// same comparison as a wrong colour.
TEST_F(ColorTableTest, EveryBuiltinRowAnswersItsColourAfterInitialize) {
  ASSERT_EQ(m_table->Initialize(), 1);
  for (const BuiltinRow& row : kBuiltinRows) {
    SCOPED_TRACE(::testing::Message() << row.category << " index " << row.index);
    const COLORREF got = ColorOf(row.category, row.index);
    // A system colour is read when asked, so the wanted value is read then too.
    const COLORREF want = row.kind == kSystem ? GetSysColor(static_cast<int>(row.value))
                                              : row.value;
    EXPECT_EQ(got, want) << std::hex << "got 0x" << got << ", want 0x" << want;
  }
}

// The built-in tables have no "NCAll_Common" category to fall back on, so an index that its own
// category lacks must fail.
TEST_F(ColorTableTest, IndicesThatABuiltinCategoryLacksAnswerNothing) {
  ASSERT_EQ(m_table->Initialize(), 1);
  const struct {
    const char* category;
    int index;
  } kAbsent[] = {
      {"List", 5},     {"List", 6},     {"List", 9},    {"List", 14},   {"List", 0},
      {"List", 129},   {"List", -1},    {"Dialog", 2},  {"Dialog", 4},  {"Dialog", 5},
      {"Dialog", 6},   {"Dialog", 8},   {"Dialog", 10}, {"Dialog", 12}, {"Dialog", 14},
      {"Dialog", 124}, {"Dialog", 114},
  };
  for (const auto& absent : kAbsent) {
    SCOPED_TRACE(::testing::Message() << absent.category << " index " << absent.index);
    EXPECT_EQ(ColorOf(absent.category, absent.index), kNoColor);
  }
}

TEST_F(ColorTableTest, BeforeInitializeOnlyTheOnDemandCategoryAnswers) {
  EXPECT_STREQ(m_table->GetScheme(), "Normal");
  EXPECT_EQ(ColorOf("List", 114), RGB(156, 106, 101));
  EXPECT_EQ(ColorOf("Dialog", 104), kNoColor) << "Dialog is only in the preload table";
  EXPECT_EQ(ColorOf("Dialog", 119), kNoColor);
  EXPECT_EQ(m_table->Initialize(), 1);
  // The same index failed a few lines above, so this also shows that an earlier miss does not
  // outlive the loading of the preload table.
  EXPECT_EQ(ColorOf("Dialog", 104), RGB(161, 222, 255));
}

TEST_F(ColorTableTest, TheBuiltinSchemeIsOfferedByNameAndDisplayName) {
  EXPECT_EQ(m_table->GetSchemeCount(), 1);
  EXPECT_STREQ(m_table->GetSchemeName(0), "Normal");
  // "hyoujun" in code page 932, byte for byte.
  const char* display = m_table->GetSchemeDisplayName(0);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(std::strcmp(display, "\x95\x57\x8F\x80"), 0) << "the display name must be Shift-JIS";
  for (int outside : {1, -1, 2}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(m_table->GetSchemeName(outside), nullptr);
    EXPECT_EQ(m_table->GetSchemeDisplayName(outside), nullptr);
  }
  EXPECT_EQ(m_table->GetSchemeIndex("Normal"), 0);
  for (const char* other : {"normal", "Normal ", "", "Dialog"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(m_table->GetSchemeIndex(other), -1);
  }
  EXPECT_EQ(m_table->GetSchemeIndex(nullptr), -1);
  EXPECT_STREQ(m_table->GetDefaultScheme(), "Normal");
  EXPECT_EQ(m_table->GetCacheLimit(), CategoryCache::kLimit);
}

}  // namespace
