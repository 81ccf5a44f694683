// The SDK's schemes installed in a colour table as a host installs them:
// each scheme loads, answers every built-in index of both categories, and
// answers nothing for an index no category has (the schemes hold no
// "NCAll_Common").
#include <gtest/gtest.h>

#include "connector/base/platform.h"
#include "ovconnector/ovconnector_schemes.h"
#include "tests/color/color_table_fixture.h"
#include "tests/support/expected_builtin_colors.h"

namespace {

class SchemesInATable : public ColorTableTest {
 protected:
  void Install() {
    m_table->SetSchemeNameTable(&OvSchemeNames);
    m_table->SetPreloadTable(&OvSchemePreload);
    m_table->SetOnDemandTable(&OvSchemeOnDemand);
    ASSERT_EQ(m_table->Initialize(), 1);
  }
};

TEST_F(SchemesInATable, EverySchemeAnswersEveryBuiltInIndex) {
  Install();
  EXPECT_STREQ(m_table->GetScheme(), "Normal");
  EXPECT_EQ(m_table->GetSchemeCount(), 3);
  int position = 0;
  for (const char* scheme : {OV_SCHEME_HIGH_CONTRAST, OV_SCHEME_DARK, OV_SCHEME_NORMAL}) {
    SCOPED_TRACE(scheme);
    ASSERT_EQ(m_table->SetScheme(scheme), 1);
    EXPECT_STREQ(m_table->GetSchemeName(position), OvSchemeNames.rows[position].name);
    ++position;
    for (const BuiltinRow& row : kBuiltinRows) {
      EXPECT_NE(ColorOf(row.category, row.index), kNoColor)
          << row.category << " " << row.index << " does not answer";
    }
    EXPECT_EQ(ColorOf("List", 5), kNoColor);
    EXPECT_EQ(ColorOf("Dialog", 2), kNoColor);
  }
  EXPECT_EQ(m_table->GetSchemeIndex(OV_SCHEME_DARK), 2);
}

TEST_F(SchemesInATable, AnswerAsTheirRowsSay) {
  Install();
  // Normal answers as the built-in table does.
  for (const BuiltinRow& row : kBuiltinRows) {
    const COLORREF expected = row.kind == kSystem ? GetSysColor(static_cast<int>(row.value))
                                                  : row.value;
    EXPECT_EQ(ColorOf(row.category, row.index), expected) << row.category << " " << row.index;
  }
  // HighContrast answers the system's colours at the moment of the query.
  ASSERT_EQ(m_table->SetScheme(OV_SCHEME_HIGH_CONTRAST), 1);
  EXPECT_EQ(ColorOf("Dialog", 9), GetSysColor(COLOR_HOTLIGHT));
  EXPECT_EQ(ColorOf("List", 2), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(ColorOf("List", 114), GetSysColor(COLOR_HIGHLIGHT));
  // Dark answers its fixed colours.
  ASSERT_EQ(m_table->SetScheme(OV_SCHEME_DARK), 1);
  EXPECT_EQ(ColorOf("Dialog", 1), RGB(0x28, 0x28, 0x28));
  EXPECT_EQ(ColorOf("List", 2), RGB(0x1D, 0x1D, 0x1D));
}

}  // namespace
