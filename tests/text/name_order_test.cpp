// How names compare, whatever code page they were made in and whatever the C
// runtime's multibyte code page is: equal exactly when their bytes are, never
// read past their terminator, and ordered as the C runtime orders
// well-formed text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "connector/text/istring.h"
#include "tests/support/names.h"
#include "connector/text/name_order.h"
#include "tests/support/crt_code_page.h"

#ifdef _WIN32
#include <mbstring.h>
#endif

namespace {

// Names in code page 1252 that code page 932 reads differently (0xE9 and
// 0xFC lead two-byte characters there), names that end in a 932 lead byte,
// and well-formed 932 names of one and two bytes.
const char* const kNames[] = {
    "",         "A",          "A\x82",         "A\x82\x60",  // "A", a lead byte, a full-width A
    "Caf",      "Caf\xE9",    "Men\xFC",       "R\xE9sum\xE9", "Dialog", "List",
    "\xB1",     "\x88\x9F",   "\x88\xA0",      "\x95\x57",   "\x95",
};

// A heap copy of exactly the name's bytes and its NUL, so that the sanitizer
// of the native build sees any read past the terminator.
std::vector<char> ExactCopy(const char* name) {
  return std::vector<char>(name, name + std::strlen(name) + 1);
}

int Sign(int value) {
  return (value > 0) - (value < 0);
}

class NameOrderTest : public ::testing::TestWithParam<int> {};

TEST_P(NameOrderTest, EqualBytesAreEqualNamesAndNoOthersAre) {
  const ScopedCrtCodePage codePage(GetParam());
  ASSERT_TRUE(codePage.Set());
  for (const char* left : kNames) {
    for (const char* right : kNames) {
      SCOPED_TRACE(::testing::Message() << "\"" << left << "\" and \"" << right << "\"");
      const std::vector<char> leftBytes = ExactCopy(left);
      const std::vector<char> rightBytes = ExactCopy(right);
      const bool sameBytes = std::strcmp(left, right) == 0;
      const int order = CompareNames(leftBytes.data(), rightBytes.data());
      EXPECT_EQ(order == 0, sameBytes);
      EXPECT_EQ(Sign(order), -Sign(CompareNames(rightBytes.data(), leftBytes.data())));
      const IStringT leftName = Name(left);
      const IStringT rightName = Name(right);
      EXPECT_EQ(leftName == rightName, sameBytes);
      EXPECT_EQ(leftName == rightBytes.data(), sameBytes);
      EXPECT_EQ(leftName < rightName, order < 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CrtCodePages, NameOrderTest, ::testing::Values(932, 1252),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "CodePage" + std::to_string(info.param);
                         });

// In a code page with two-byte characters a whole character counts, first
// byte times 256 plus second, so a one-byte character sorts before every
// two-byte one, whatever its byte; a first byte without its second is a
// character of its own.
TEST(NameOrder, ComparesWholeCharactersOfTheCrtCodePage) {
  struct Case {
    int codePage;
    const char* left;
    const char* right;
    bool less;
  };
  const Case cases[] = {
      {932, "\xB1", "\x88\x9F", true},  // half-width katakana before a kanji
      {1252, "\xB1", "\x88\x9F", false},  // two characters of one byte each
      {932, "\x88\x9F", "\x88\xA0", true},  {932, "A", "A\x82", true},
      {932, "A\x82", "A\x82\x60", true},     {932, "A\x82", "AB", false},
      {932, "Dialog", "List", true},        {1252, "Caf", "Caf\xE9", true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(::testing::Message() << row.codePage << ": \"" << row.left << "\" < \""
                                      << row.right << "\"");
    const ScopedCrtCodePage codePage(row.codePage);
    ASSERT_TRUE(codePage.Set());
    EXPECT_EQ(Name(row.left) < Name(row.right), row.less);
    EXPECT_EQ(Name(row.right) < Name(row.left), !row.less);
  }
}

#ifdef _WIN32
// Where both names are well formed in the C runtime's code page, the order is
// the C runtime's own.
TEST(NameOrder, AgreesWithTheCrtWhereBothNamesAreWellFormed) {
  for (int page : {932, 1252}) {
    const ScopedCrtCodePage codePage(page);
    ASSERT_TRUE(codePage.Set());
    for (const char* left : kNames) {
      for (const char* right : kNames) {
        const size_t leftLength = std::strlen(left);
        const size_t rightLength = std::strlen(right);
        if ((leftLength > 0 && _ismbslead(reinterpret_cast<const unsigned char*>(left),
                                          reinterpret_cast<const unsigned char*>(left) + leftLength - 1)) ||
            (rightLength > 0 && _ismbslead(reinterpret_cast<const unsigned char*>(right),
                                           reinterpret_cast<const unsigned char*>(right) + rightLength - 1))) {
          continue;  // ends in a first byte: not well formed here
        }
        SCOPED_TRACE(::testing::Message() << page << ": \"" << left << "\" and \"" << right << "\"");
        EXPECT_EQ(Sign(CompareNames(left, right)),
                  Sign(_mbscmp(reinterpret_cast<const unsigned char*>(left),
                               reinterpret_cast<const unsigned char*>(right))));
      }
    }
  }
}
#endif

}  // namespace
