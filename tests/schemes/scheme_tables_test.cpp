// The SDK's three schemes as data: each names every built-in index once,
// Normal is the built-in rows, HighContrast is made of a contrast theme's
// system colours in their pairs, and Dark keeps every index as legible as
// Normal has it, by WCAG 2's formula.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "connector/base/platform.h"
#include "ovconnector/ovconnector_schemes.h"
#include "tests/schemes/scheme_rows.h"
#include "tests/support/expected_builtin_colors.h"
#include "tools/ovprobe/contrast_ratio.h"

namespace {

// The system colours of a contrast theme (the values of Windows' black one),
// under which a HighContrast table is judged as a user of one sees it.
const std::map<DWORD, COLORREF> kBlackContrastTheme = {
    {COLOR_WINDOW, RGB(0, 0, 0)},         {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_HOTLIGHT, RGB(255, 255, 0)},   {COLOR_GRAYTEXT, RGB(63, 242, 63)},
    {COLOR_HIGHLIGHT, RGB(26, 235, 255)}, {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
    {COLOR_BTNTEXT, RGB(255, 255, 255)},  {COLOR_BTNFACE, RGB(0, 0, 0)},
};

TEST(SchemeTables, NameEachSchemeInTheSameOrder) {
  const char* const expected[] = {OV_SCHEME_NORMAL, OV_SCHEME_HIGH_CONTRAST, OV_SCHEME_DARK};
  EXPECT_STREQ(expected[0], "Normal");
  EXPECT_STREQ(expected[1], "HighContrast");
  EXPECT_STREQ(expected[2], "Dark");
  ASSERT_EQ(OvSchemeNames.count, 3);
  ASSERT_EQ(OvSchemePreload.count, 3);
  ASSERT_EQ(OvSchemeOnDemand.count, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i]);
    EXPECT_STREQ(OvSchemeNames.rows[i].name, expected[i]);
    EXPECT_GT(std::strlen(OvSchemeNames.rows[i].displayName), 0u);
    EXPECT_STREQ(OvSchemePreload.rows[i].name, expected[i]);
    EXPECT_STREQ(OvSchemeOnDemand.rows[i].name, expected[i]);
    // The built-in split: Dialog is preloaded, List built on demand.
    ASSERT_EQ(OvSchemePreload.rows[i].count, 1);
    ASSERT_EQ(OvSchemeOnDemand.rows[i].count, 1);
    EXPECT_STREQ(OvSchemePreload.rows[i].rows[0].name, "Dialog");
    EXPECT_STREQ(OvSchemeOnDemand.rows[i].rows[0].name, "List");
  }
  // Normal's display name is the built-in one, 標準 in Shift-JIS.
  EXPECT_STREQ(OvSchemeNames.rows[0].displayName, "\x95\x57\x8F\x80");
}

TEST(SchemeTables, NormalIsEveryBuiltInRowInStoredOrder) {
  std::vector<BuiltinRow> normal;
  for (const SchemeRowRef& row : RowsOf(OV_SCHEME_NORMAL, "List")) {
    normal.push_back(row.AsBuiltin("List"));
  }
  for (const SchemeRowRef& row : RowsOf(OV_SCHEME_NORMAL, "Dialog")) {
    normal.push_back(row.AsBuiltin("Dialog"));
  }
  ASSERT_EQ(normal.size(), std::size(kBuiltinRows));
  for (size_t i = 0; i < normal.size(); ++i) {
    EXPECT_TRUE(std::strcmp(normal[i].category, kBuiltinRows[i].category) == 0 &&
                normal[i].index == kBuiltinRows[i].index &&
                normal[i].kind == kBuiltinRows[i].kind && normal[i].value == kBuiltinRows[i].value)
        << "row " << i << ": " << normal[i].category << " " << normal[i].index << " is not "
        << kBuiltinRows[i].category << " " << kBuiltinRows[i].index;
  }
}

TEST(SchemeTables, EverySchemeHasEachBuiltInIndexOnce) {
  for (const char* category : {"Dialog", "List"}) {
    std::multiset<int> builtin;
    for (const BuiltinRow& row : kBuiltinRows) {
      if (std::strcmp(row.category, category) == 0) {
        builtin.insert(row.index);
      }
    }
    for (const char* scheme : {OV_SCHEME_NORMAL, OV_SCHEME_HIGH_CONTRAST, OV_SCHEME_DARK}) {
      std::multiset<int> indices;
      for (const SchemeRowRef& row : RowsOf(scheme, category)) {
        indices.insert(row.index);
      }
      EXPECT_EQ(indices, builtin) << scheme << " / " << category;
      EXPECT_EQ(std::set<int>(indices.begin(), indices.end()).size(), indices.size())
          << scheme << " / " << category << " repeats an index";
    }
  }
}

TEST(HighContrastScheme, IsTheThemesSystemColoursInTheirPairs) {
  // Dialog is button text on the button face (its link in the hyperlink
  // colour); List is window text on the window, its selection the highlight
  // pair.
  const std::map<std::string, std::set<DWORD>> pairs = {
      {"Dialog", {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_HOTLIGHT}},
      {"List", {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT}},
  };
  for (const auto& [category, allowed] : pairs) {
    std::set<DWORD> used;
    for (const SchemeRowRef& row : RowsOf(OV_SCHEME_HIGH_CONTRAST, category.c_str())) {
      EXPECT_EQ(row.kind, OV_COLOR_KIND_SYSTEM) << category << " " << row.index;
      EXPECT_EQ(allowed.count(row.value), 1u)
          << category << " " << row.index << " is system colour " << row.value;
      used.insert(row.value);
    }
    EXPECT_EQ(used.count(COLOR_HIGHLIGHT), used.count(COLOR_HIGHLIGHTTEXT))
        << category << " has one half of the highlight pair";
  }
  EXPECT_EQ(RowOf(OV_SCHEME_HIGH_CONTRAST, "Dialog", 1).value, DWORD{COLOR_BTNFACE});
  EXPECT_EQ(RowOf(OV_SCHEME_HIGH_CONTRAST, "Dialog", 9).value, DWORD{COLOR_HOTLIGHT});
  EXPECT_EQ(RowOf(OV_SCHEME_HIGH_CONTRAST, "List", 2).value, DWORD{COLOR_WINDOW});
  EXPECT_EQ(RowOf(OV_SCHEME_HIGH_CONTRAST, "List", 114).value, DWORD{COLOR_HIGHLIGHT});
  EXPECT_EQ(RowOf(OV_SCHEME_HIGH_CONTRAST, "List", 115).value, DWORD{COLOR_HIGHLIGHTTEXT});
}

// What stood out of its background in Normal stands out in a contrast theme
// (at text contrast); what did not, is the background.
TEST(HighContrastScheme, KeepsWhatStoodOutLegibleInABlackTheme) {
  for (const char* category : {"Dialog", "List"}) {
    const COLORREF normalBack = NormalBackground(category);
    const COLORREF themeBack = kBlackContrastTheme.at(
        BackgroundIndexOf(category) == 1 ? DWORD{COLOR_BTNFACE} : DWORD{COLOR_WINDOW});
    for (const SchemeRowRef& row : RowsOf(OV_SCHEME_HIGH_CONTRAST, category)) {
      const bool highlightPair = row.value == COLOR_HIGHLIGHT || row.value == COLOR_HIGHLIGHTTEXT;
      if (highlightPair) {
        continue;  // painted on each other, not on the background
      }
      const double before = ContrastRatio(NormalColorOf(category, row.index), normalBack);
      const double after = ContrastRatio(kBlackContrastTheme.at(row.value), themeBack);
      if (before >= 3.0) {
        EXPECT_GE(after, 4.5) << category << " " << row.index << " stood at " << before;
      } else {
        EXPECT_EQ(after, 1.0) << category << " " << row.index << " stood at " << before
                              << ", yet is not the background";
      }
    }
  }
  // The highlight pair is legible on itself.
  EXPECT_GE(ContrastRatio(kBlackContrastTheme.at(COLOR_HIGHLIGHT),
                          kBlackContrastTheme.at(COLOR_HIGHLIGHTTEXT)),
            4.5);
}

TEST(DarkScheme, IsFixedColoursOnDarkBackgrounds) {
  for (const char* category : {"Dialog", "List"}) {
    for (const SchemeRowRef& row : RowsOf(OV_SCHEME_DARK, category)) {
      EXPECT_EQ(row.kind, OV_COLOR_KIND_FIXED) << category << " " << row.index;
    }
  }
  EXPECT_EQ(RowOf(OV_SCHEME_DARK, "Dialog", 1).value, RGB(0x28, 0x28, 0x28));
  EXPECT_EQ(RowOf(OV_SCHEME_DARK, "List", 2).value, RGB(0x1D, 0x1D, 0x1D));
  EXPECT_EQ(RowOf(OV_SCHEME_DARK, "List", 4).value, RGB(0xF1, 0xF1, 0xF1));  // black text
}

// Each index stands against its category's background at least in the
// contrast class it has in Normal: 4.5:1 stays 4.5:1, 3:1 stays 3:1.
TEST(DarkScheme, KeepsEveryIndexsContrastClass) {
  for (const char* category : {"Dialog", "List"}) {
    const COLORREF normalBack = NormalBackground(category);
    const COLORREF darkBack = RowOf(OV_SCHEME_DARK, category, BackgroundIndexOf(category)).value;
    for (const SchemeRowRef& row : RowsOf(OV_SCHEME_DARK, category)) {
      const double normal = ContrastRatio(NormalColorOf(category, row.index), normalBack);
      const double dark = ContrastRatio(row.value, darkBack);
      EXPECT_GE(ContrastClass(dark), ContrastClass(normal))
          << category << " " << row.index << ": " << normal << ":1 in Normal, " << dark
          << ":1 in Dark";
    }
  }
}

// Dark is Normal turned over in CIELAB: L' = 95 - 84 (L/100)^1.2, chroma
// times 0.9, hue kept; each channel within one step of rounding.
TEST(DarkScheme, IsNormalsLightnessInverted) {
  for (const char* category : {"Dialog", "List"}) {
    for (const SchemeRowRef& row : RowsOf(OV_SCHEME_DARK, category)) {
      const COLORREF expected = InvertLightness(NormalColorOf(category, row.index));
      for (int shift : {0, 8, 16}) {
        const int want = static_cast<int>((expected >> shift) & 0xFF);
        const int got = static_cast<int>((row.value >> shift) & 0xFF);
        EXPECT_LE(std::abs(want - got), 1) << category << " " << row.index << std::hex << ": 0x"
                                           << row.value << ", wanted 0x" << expected;
      }
    }
  }
}

TEST(ContrastRatio, MeetsWcagsAnchors) {
  EXPECT_DOUBLE_EQ(ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(RGB(255, 255, 255), RGB(0, 0, 0)), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(RGB(0x80, 0x40, 0x20), RGB(0x80, 0x40, 0x20)), 1.0);
  // #767676 is the lightest grey with text contrast on white, #777777 is not.
  EXPECT_GE(ContrastRatio(RGB(0x76, 0x76, 0x76), RGB(255, 255, 255)), 4.5);
  EXPECT_LT(ContrastRatio(RGB(0x77, 0x77, 0x77), RGB(255, 255, 255)), 4.5);
  // Red is weighed least of green and red, blue least of all.
  EXPECT_NEAR(ContrastRatio(RGB(255, 0, 0), RGB(0, 0, 0)), 5.252, 0.001);
  EXPECT_NEAR(ContrastRatio(RGB(0, 0, 255), RGB(0, 0, 0)), 2.444, 0.001);
}

}  // namespace
