// OvChooseScheme: high contrast first, then the apps' dark setting, Normal
// when the system has none.
#include <gtest/gtest.h>

#include <cstring>

#include "connector/base/platform.h"
#include "ovconnector/ovconnector_schemes.h"

namespace {

struct ChoiceCase {
  int highContrast;
  int appsUseLightTheme;  // 1 light, 0 dark, -1 absent
  const char* scheme;
};

TEST(OvChooseScheme, FollowsHighContrastThenTheAppsTheme) {
  const ChoiceCase cases[] = {
      {0, 1, "Normal"},
      {0, -1, "Normal"},
      {0, 0, "Dark"},
      {1, 1, "HighContrast"},
      {1, 0, "HighContrast"},
      {1, -1, "HighContrast"},
      // Any flag that is not 0 is high contrast.
      {0x10, 0, "HighContrast"},
  };
  for (const ChoiceCase& c : cases) {
    EXPECT_STREQ(OvChooseScheme(c.highContrast, c.appsUseLightTheme), c.scheme)
        << "high contrast " << c.highContrast << ", AppsUseLightTheme " << c.appsUseLightTheme;
  }
}

TEST(OvChooseScheme, AnswersTheSchemesOwnNames) {
  // The very texts the tables name, so a host can compare pointers or text.
  EXPECT_EQ(std::strcmp(OvChooseScheme(0, 0), OvSchemePreload.rows[2].name), 0);
  EXPECT_EQ(std::strcmp(OvChooseScheme(1, 1), OvSchemePreload.rows[1].name), 0);
  EXPECT_EQ(std::strcmp(OvChooseScheme(0, 1), OvSchemePreload.rows[0].name), 0);
}

}  // namespace
