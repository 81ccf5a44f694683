// How a query's category name becomes the narrow name that is looked up:
// the thread's code page decides every byte that is not ASCII, whatever the
// table remembers of earlier queries, and names of any length convert.
#include <gtest/gtest.h>

#include <string>

#include "color_table_fixture.h"
#include "tests/text/thread_locale.h"

namespace {


// U+6A19 U+6E96 ("standard") and its code page 932 bytes; U+00E9 ("Cafe" with
// an acute e) and its code page 1252 bytes; and a plain ASCII name.
const WCHAR kStandardWide[] = {0x6A19, 0x6E96, 0};
const WCHAR kCafeWide[] = {'C', 'a', 'f', 0x00E9, 0};
const WCHAR kPlainWide[] = {'P', 'l', 'a', 'i', 'n', 0};

TEST_F(ColorTableTest, TheThreadsCodePageDecidesEveryQueryOfANonAsciiName) {
  HostTable onDemand;
  onDemand.Add("\x95\x57\x8F\x80", 0x00000932).Add("Caf\xE9", 0x00001252).Add("Plain", 0x00000041);
  m_table->SetOnDemandTable(onDemand.Table());
  const UniqueBstr standard = MakeBstr(kStandardWide);
  const UniqueBstr cafe = MakeBstr(kCafeWide);
  const UniqueBstr plain = MakeBstr(kPlainWide);

  // The locales change back and forth, with the same BSTRs, so that an
  // answer kept from a query under another code page would show.
  const struct {
    LANGID language;
    const char* name;
    COLORREF standard;
    COLORREF cafe;
  } kLocales[] = {
      {Japanese(), "932", 0x00000932, kNoColor},
      {English(), "1252", kNoColor, 0x00001252},
      {Japanese(), "932 again", 0x00000932, kNoColor},
      {English(), "1252 again", kNoColor, 0x00001252},
  };
  for (const auto& locale : kLocales) {
    SCOPED_TRACE(locale.name);
    const ScopedThreadLocale scoped(locale.language);
    ASSERT_TRUE(scoped.Set());
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(QueryColor(m_table, standard.get(), 1), locale.standard);
      EXPECT_EQ(QueryColor(m_table, cafe.get(), 1), locale.cafe);
      EXPECT_EQ(QueryColor(m_table, plain.get(), 1), 0x00000041u) << "ASCII is the same anywhere";
    }
  }
}

TEST_F(ColorTableTest, NamesOfAnyLengthAreFound) {
  // Short names are held in place; longer ones take the general conversion.
  const size_t kLengths[] = {1, 62, 63, 64, 65, 300};
  std::string names[6];
  HostTable onDemand;
  for (int i = 0; i < 6; ++i) {
    names[i] = std::string(kLengths[i] - 1, 'n') + static_cast<char>('a' + i);
    onDemand.Add(names[i].c_str(), static_cast<COLORREF>(0x100 + i));
  }
  m_table->SetOnDemandTable(onDemand.Table());
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 6; ++i) {
      SCOPED_TRACE(::testing::Message() << "length " << kLengths[i] << ", round " << round);
      EXPECT_EQ(ColorOf(names[i].c_str(), 1), static_cast<COLORREF>(0x100 + i));
      // One character short of the name is another name.
      EXPECT_EQ(ColorOf(names[i].substr(1).c_str(), 1), kNoColor);
    }
  }
}

}  // namespace
