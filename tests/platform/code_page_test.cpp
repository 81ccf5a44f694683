// Conversion between UTF-16 and narrow text in the code pages the library
// meets: sizes, buffers too small, embedded NULs, replacement of characters
// a code page lacks, and CP_THREAD_ACP following the thread locale. Run
// against the platform's own functions on Windows, so both builds must agree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/com_test_support.h"
#include "tests/support/thread_locale.h"

namespace {

// Checks WideCharToMultiByte and MultiByteToWideChar against byte and character sequences written
// out by hand. Narrow measures and then converts for the tests that compare whole texts. The tests
// of sizes, short buffers and bad arguments call the functions directly, because Narrow turns a
// failure into "<fail>" and hides the count and the last error. The two characters below serve
// most tests: they take two bytes each in 932 and three each in UTF-8, and 1252 has neither.
const WCHAR kStandardWide[] = {0x6A19, 0x6E96, 0};

// The bytes of a whole NUL-terminated conversion, without the NUL; "<fail>"
// when a call answers 0.
std::string Narrow(UINT codePage, const WCHAR* text, BOOL* usedDefault = nullptr) {
  // With -1 the NUL is counted too, so even empty text measures 1 and a 0 can only mean failure.
  const int size = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, usedDefault);
  if (size <= 0) return "<fail>";
  // The filler is not NUL, so the check of the last byte passes only if the conversion wrote the
  // NUL itself.
  std::string buffer(static_cast<size_t>(size), '\x55');
  const int written = WideCharToMultiByte(codePage, 0, text, -1, &buffer[0], size, nullptr,
                                          usedDefault);
  if (written != size || buffer.back() != '\0') return "<fail>";
  buffer.pop_back();
  return buffer;
}

TEST(CodePageTest, WideToNarrowInEachCodePage) {
  struct Case {
    UINT codePage;
    const char* name;
    const WCHAR* text;
    std::string want;
  };
  const WCHAR eAcute[] = {'c', 0xE9, 0};
  // 1252 assigns no character to 0x81 and 0x9D, yet these units come out as the same byte values,
  // not as '?'.
  const WCHAR unassigned[] = {'a', 0x81, 0x9D, 0};
  const Case cases[] = {
      {932, "932 standard", kStandardWide, "\x95\x57\x8F\x80"},
      {932, "932 ascii", WIDE("List"), "List"},
      {1252, "1252 e acute", eAcute, "c\xE9"},
      {1252, "1252 standard", kStandardWide, "??"},
      {1252, "1252 unassigned", unassigned, "a\x81\x9D"},
      {CP_UTF8, "utf-8 standard", kStandardWide, "\xE6\xA8\x99\xE6\xBA\x96"},
      {CP_UTF8, "utf-8 e acute", eAcute, "c\xC3\xA9"},
      {CP_UTF8, "utf-8 empty", WIDE(""), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No flag is passed here: Windows refuses one for CP_UTF8, and those rows would come back as
    // "<fail>".
    EXPECT_EQ(Narrow(c.codePage, c.text), c.want);
  }
}

TEST(CodePageTest, ReplacementIsReportedAsADefaultCharacterUsed) {
  // 0x55 is neither TRUE nor FALSE, so the checks show that the call wrote the flag.
  BOOL used = 0x55;
  EXPECT_EQ(Narrow(1252, kStandardWide, &used), "??");
  EXPECT_EQ(used, TRUE);
  used = 0x55;
  EXPECT_EQ(Narrow(1252, WIDE("List"), &used), "List");
  EXPECT_EQ(used, FALSE);
}

TEST(CodePageTest, ThreadCodePageFollowsTheThreadLocale) {
  {
    // Each locale has its own block, so the first object is gone before the second is made.
    ScopedThreadLocale locale(Japanese());
    ASSERT_TRUE(locale.Set());
    EXPECT_EQ(Narrow(CP_THREAD_ACP, kStandardWide), "\x95\x57\x8F\x80");
  }
  {
    ScopedThreadLocale locale(English());
    ASSERT_TRUE(locale.Set());
    EXPECT_EQ(Narrow(CP_THREAD_ACP, kStandardWide), "??");
  }
}

TEST(CodePageTest, SizesCountTheNulOnlyWhenTheLengthIsMeasured) {
  // -1 converts the NUL too; a given length converts exactly that many
  // units, embedded NULs included, and adds none.
  EXPECT_EQ(WideCharToMultiByte(932, 0, kStandardWide, -1, nullptr, 0, nullptr, nullptr), 5);
  // Two units of two bytes each give 4; the measured length above gives 5 with the NUL.
  EXPECT_EQ(WideCharToMultiByte(932, 0, kStandardWide, 2, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(932, 0, kStandardWide, 1, nullptr, 0, nullptr, nullptr), 2);

  const WCHAR embedded[] = {'a', 0, 'b'};
  char buffer[8];
  std::memset(buffer, 0x55, sizeof buffer);
  ASSERT_EQ(WideCharToMultiByte(1252, 0, embedded, 3, buffer, sizeof buffer, nullptr, nullptr), 3);
  // Both strings get an explicit length of 4, since the embedded NUL would otherwise end them
  // after 'a'.
  EXPECT_EQ(std::string(buffer, 4), std::string("a\0b\x55", 4)) << "nothing after the third byte";
}

TEST(CodePageTest, TooSmallBufferAnswersZeroAndInsufficientBuffer) {
  char buffer[8];
  // Five bytes are needed: 1 cannot hold the first character, 3 ends inside the second, and 4
  // leaves no room for the NUL.
  for (int size : {1, 3, 4}) {
    SCOPED_TRACE(size);
    // The marker shows that the error code read below was set by this call.
    SetLastError(0xdeadbeef);
    EXPECT_EQ(WideCharToMultiByte(932, 0, kStandardWide, -1, buffer, size, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  }
  EXPECT_EQ(WideCharToMultiByte(932, 0, kStandardWide, -1, buffer, 5, nullptr, nullptr), 5);

  WCHAR wide[4];
  SetLastError(0xdeadbeef);
  EXPECT_EQ(MultiByteToWideChar(932, 0, "\x95\x57\x8F\x80", -1, wide, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(CodePageTest, BadArgumentsAnswerZeroAndInvalidParameter) {
  char buffer[8];
  struct Case {
    const char* name;
    const WCHAR* text;
    int length;
    int size;
  };
  // Each row has one bad argument. The answer 0 alone would not tell a refusal from an empty
  // result, so the last error is checked as well.
  const Case cases[] = {
      {"null text", nullptr, -1, 8},
      {"zero length", WIDE("a"), 0, 8},
      {"negative size", WIDE("a"), -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLastError(0xdeadbeef);
    EXPECT_EQ(WideCharToMultiByte(1252, 0, c.text, c.length, buffer, c.size, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

TEST(CodePageTest, NarrowToWide) {
  struct Case {
    UINT codePage;
    const char* name;
    const char* text;
    std::u16string want;
  };
  const Case cases[] = {
      {932, "932 standard", "\x95\x57\x8F\x80", u"\u6A19\u6E96"},
      {1252, "1252 e acute", "c\xE9", u"c\u00E9"},
      {1252, "1252 unassigned", "a\x81\x9D", u"a\u0081\u009D"},
      {CP_UTF8, "utf-8 standard", "\xE6\xA8\x99\xE6\xBA\x96", u"\u6A19\u6E96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int size = MultiByteToWideChar(c.codePage, 0, c.text, -1, nullptr, 0);
    // The extra one is the NUL. Stopping on a wrong size also keeps the conversion below within
    // the 8 units of the buffer; the longest row needs 4.
    ASSERT_EQ(size, static_cast<int>(c.want.size()) + 1);
    WCHAR wide[8];
    ASSERT_EQ(MultiByteToWideChar(c.codePage, 0, c.text, -1, wide, size), size);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(wide),
                             static_cast<size_t>(size - 1)),
              c.want);
    EXPECT_EQ(wide[size - 1], 0);
  }
}

}  // namespace
