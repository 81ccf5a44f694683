// BSTRs as COM lays them out: a byte-count prefix, the characters (embedded
// NULs included) and a NUL after them. Run against the platform's own
// functions on Windows, so both builds must agree.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/com_test_support.h"

namespace {

DWORD Prefix(BSTR text) {
  DWORD prefix;
  std::memcpy(&prefix, reinterpret_cast<BYTE*>(text) - sizeof(DWORD), sizeof prefix);
  return prefix;
}

TEST(BstrTest, AllocStringCopiesUpToTheNul) {
  BSTR text = SysAllocString(WIDE("Dialog"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 6u);
  EXPECT_EQ(Prefix(text), 12u);
  EXPECT_EQ(std::memcmp(text, WIDE("Dialog"), 7 * sizeof(WCHAR)), 0);
  SysFreeString(text);

  BSTR empty = SysAllocString(WIDE(""));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  EXPECT_EQ(empty[0], 0);
  SysFreeString(empty);
}

TEST(BstrTest, AllocStringLenKeepsEmbeddedNuls) {
  const WCHAR text[] = {'a', 'b', 0, 'c', 'd', 'X'};
  BSTR copy = SysAllocStringLen(text, 5);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SysStringLen(copy), 5u);
  EXPECT_EQ(Prefix(copy), 10u);
  EXPECT_EQ(std::memcmp(copy, text, 5 * sizeof(WCHAR)), 0);
  EXPECT_EQ(copy[5], 0) << "the NUL after the characters";
  SysFreeString(copy);

  BSTR room = SysAllocStringLen(nullptr, 4);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(SysStringLen(room), 4u);
  EXPECT_EQ(room[4], 0);
  SysFreeString(room);
}

TEST(BstrTest, NullIsNoString) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

}  // namespace
