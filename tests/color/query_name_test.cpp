// How a query's category name becomes the narrow name that is looked up:
// the thread's code page decides every byte that is not ASCII, whatever the
// table remembers of earlier queries, and names of any length convert.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "color_table_fixture.h"
#ifdef _WIN32
#include <mbctype.h>
#include <mbstring.h>
#endif
#include "connector/text/istring.h"
#include "tests/support/allocation_hooks.h"
#include "tests/support/names.h"
#include "tests/support/thread_locale.h"

namespace {

// U+6A19 U+6E96 ("standard") and its code page 932 bytes; U+00E9 ("Cafe" with
// an acute e) and its code page 1252 bytes; and a plain ASCII name.
const WCHAR kStandardWide[] = {0x6A19, 0x6E96, 0};
const WCHAR kCafeWide[] = {'C', 'a', 'f', 0x00E9, 0};
const WCHAR kPlainWide[] = {'P', 'l', 'a', 'i', 'n', 0};

TEST_F(ColorTableTest, TheThreadsCodePageDecidesEveryQueryOfANonAsciiName) {
  SKIP_WHERE_SET_THREAD_LOCALE_BREAKS_THE_THREAD();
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
      EXPECT_EQ(QueryColor(m_table, standard.Get(), 1), locale.standard);
      EXPECT_EQ(QueryColor(m_table, cafe.Get(), 1), locale.cafe);
      EXPECT_EQ(QueryColor(m_table, plain.Get(), 1), 0x00000041u) << "ASCII is the same anywhere";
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

// A name too long to keep is converted afresh at every query; when its
// storage cannot be had, the query answers 0 and writes nothing, and the
// next one finds the name.
TEST_F(ColorTableTest, NoMemoryForANameTooLongToKeepAnswersNothing) {
  const std::string name(100, 'n');
  const HostTable host(name.c_str(), 0x00300001);
  m_table->SetOnDemandTable(host.Table());
  const UniqueBstr category = MakeBstr(name.c_str());
  for (int round = 0; round < 2; ++round) {  // building it, then with it cached
    SCOPED_TRACE(round);
    int failures = 0;
    for (int nth = 1;; ++nth) {
      COLORREF color = kNoColor;
      int result = -1;
      {
        const ScopedAllocationFailure fail(nth);
        result = m_table->GetColor(category.Get(), static_cast<NCAColorIndex>(1), &color);
        if (!AllocationFailureInjected()) {
          break;
        }
      }
      ++failures;
      EXPECT_EQ(result, 0) << "allocation " << nth << " failed";
      EXPECT_EQ(color, kNoColor) << "allocation " << nth << " failed";
    }
    EXPECT_GT(failures, 0) << "the name's storage was not asked for";
    EXPECT_EQ(QueryColor(m_table, category.Get(), 1), 0x00300001u);
  }
}

#ifdef _WIN32
// A name that ends in the first byte of a two-byte character in the C
// runtime's code page is not well formed there.
bool EndsInFirstByte(const char* name) {
  const size_t length = std::strlen(name);
  return length > 0 && _ismbslead(reinterpret_cast<const unsigned char*>(name),
                                  reinterpret_cast<const unsigned char*>(name) + length - 1) != 0;
}
#endif

// Names are equal exactly when their bytes are, and ordered as the C
// runtime orders well-formed text, for the names a host uses and for first
// bytes anywhere, under the C runtime's code page and (on Windows) under a
// multibyte one, whether the bytes alone decide or the C runtime must.
TEST(NameComparisonTest, AgreesWithTheMultibyteComparison) {
  const char* const kNames[] = {"",       "List",        "Lis",      "Listt", "list",
                                "Dialog", "\x95\x57",    "\x95\x58", "\x95",  "Caf\xE9",
                                "Caf",    "Caf\xE9\x81", "L\x81",    "L",     "NCAll_Common"};
#ifdef _WIN32
  const int kCodePages[] = {_MB_CP_ANSI, 932};
#else
  const int kCodePages[] = {0};
#endif
  for (int codePage : kCodePages) {
#ifdef _WIN32
    ASSERT_EQ(_setmbcp(codePage), 0) << codePage;
#endif
    SCOPED_TRACE(::testing::Message() << "C runtime code page " << codePage);
    for (const char* left : kNames) {
      for (const char* right : kNames) {
        const IStringT leftName = Name(left);
        const IStringT rightName = Name(right);
        const IStringT leftCopy = leftName;  // shares the storage
        SCOPED_TRACE(::testing::Message() << "\"" << left << "\" and \"" << right << "\"");
        const bool sameBytes = std::strcmp(left, right) == 0;
        EXPECT_EQ(leftName == rightName, sameBytes);
        EXPECT_EQ(leftName == right, sameBytes);
        EXPECT_TRUE(leftName == leftCopy);
#ifdef _WIN32
        if (EndsInFirstByte(left) || EndsInFirstByte(right)) {
          continue;  // not well formed in this code page: only equality is promised
        }
        const int want = _mbscmp(reinterpret_cast<const unsigned char*>(left),
                                 reinterpret_cast<const unsigned char*>(right));
        EXPECT_EQ(leftName < rightName, want < 0);
#endif
      }
    }
  }
#ifdef _WIN32
  _setmbcp(_MB_CP_ANSI);
#endif
}

}  // namespace
