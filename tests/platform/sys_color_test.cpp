// System colours outside the table of display elements: read as 0, and
// skipped when set, leaving every element alone. Run against the platform's
// own functions on Windows, so both builds must agree.
#include <gtest/gtest.h>

#include <vector>

#include "connector/base/platform.h"

namespace {

const int kOutside[] = {-1, COLOR_MENUBAR + 1, 1000};

std::vector<COLORREF> EveryElement() {
  std::vector<COLORREF> colors;
  for (int index = 0; index <= COLOR_MENUBAR; ++index) {
    colors.push_back(GetSysColor(index));
  }
  return colors;
}

TEST(SysColorTest, AnIndexOutsideTheTableIsReadAs0) {
  for (int index : kOutside) {
    EXPECT_EQ(GetSysColor(index), 0u) << "index " << index;
  }
}

TEST(SysColorTest, SettingAnIndexOutsideTheTableChangesNothing) {
  const std::vector<COLORREF> before = EveryElement();
  const COLORREF colors[] = {0x00123456, 0x00654321, 0x00ABCDEF};
  EXPECT_TRUE(SetSysColors(3, kOutside, colors));
  for (int index : kOutside) {
    EXPECT_EQ(GetSysColor(index), 0u) << "index " << index;
  }
  EXPECT_EQ(EveryElement(), before);
}

}  // namespace
