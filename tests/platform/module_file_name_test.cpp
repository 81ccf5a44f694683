// The program's own file name into buffers of every size around the path's
// length: a path that fits comes with its NUL; one that does not is cut short
// to size - 1 characters and the answer is the size, so that a caller knows
// it from a path that fitted. Nothing is written past the buffer. Run against
// the platform's own function on Windows, so both builds must agree.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/com_test_support.h"

namespace {

const WCHAR kPoison = 0x5555;

TEST(ModuleFileNameTest, APathIsCutShortWithItsNulInsideTheBuffer) {
  WCHAR whole[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, whole, MAX_PATH);
  ASSERT_GT(length, 1u);
  ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
  ASSERT_EQ(whole[length], 0);

  const struct {
    const char* what;
    DWORD size;
    DWORD want;    // the answer
    DWORD copied;  // characters of the path before the NUL
  } kSizes[] = {
      {"room for the NUL", length + 1, length, length},
      {"exactly the path's length", length, length, length - 1},
      {"one character short", length - 1, length - 1, length - 2},
      {"one character", 1, 1, 0},
  };
  for (const auto& row : kSizes) {
    SCOPED_TRACE(row.what);
    std::vector<WCHAR> buffer(row.size + 1, kPoison);
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer.data(), row.size), row.want);
    EXPECT_EQ(std::vector<WCHAR>(buffer.begin(), buffer.begin() + row.copied),
              std::vector<WCHAR>(whole, whole + row.copied));
    if (row.copied == length) {
      EXPECT_EQ(buffer[row.copied], 0) << "the NUL";
    } else {
      // Today's Windows, and the native stand-in, end a path cut short with
      // a NUL at size - 1; Wine, like Windows XP, leaves the path's own
      // character there. A caller must go by the answer, never by the NUL.
#ifdef _WIN32
      EXPECT_TRUE(buffer[row.copied] == 0 || buffer[row.copied] == whole[row.copied]);
#else
      EXPECT_EQ(buffer[row.copied], 0) << "the NUL";
#endif
    }
    EXPECT_EQ(buffer[row.size], kPoison) << "written past the buffer";
  }
}

}  // namespace
