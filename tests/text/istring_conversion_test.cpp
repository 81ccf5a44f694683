// Wide and BSTR text entering the narrow string type: conversion in the
// thread's ANSI code page, BSTRs read up to their first NUL, and pointer
// values that name string resources instead of text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "connector/com/handles.h"
#include "connector/text/istring.h"
#include "tests/support/com_test_support.h"
#include "tests/support/names.h"
#include "tests/support/thread_locale.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace {

// The Japanese word for "standard", U+6A19 U+6E96, and its code page 932 bytes.
const WCHAR kStandardWide[] = {0x6A19, 0x6E96, 0};
// Two characters of two bytes each, so a correct conversion has length 4. The second byte, 0x57,
// is also the ASCII letter W, so the bytes can't be told apart one at a time.
const char kStandard932[] = "\x95\x57\x8F\x80";

// Builds the string from GetLength, not from the terminator, so a wrong length or a NUL inside the
// value shows up in the comparison.
std::string Bytes(const IStringT& value) {
  return std::string(value.GetString(), static_cast<size_t>(value.GetLength()));
}

TEST(IStringConversionTest, WideTextConvertsInTheThreadCodePage) {
  SKIP_WHERE_SET_THREAD_LOCALE_BREAKS_THE_THREAD();
  struct Case {
    LANGID language;
    const char* name;
    const WCHAR* text;
    std::string want;
  };
  const Case cases[] = {
      {Japanese(), "932 standard", kStandardWide, kStandard932},
      {Japanese(), "932 ascii", WIDE("NCAll_Common"), "NCAll_Common"},
      {English(), "1252 standard", kStandardWide, "??"},
      {English(), "1252 ascii", WIDE("NCAll_Common"), "NCAll_Common"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedThreadLocale locale(c.language);
    ASSERT_TRUE(locale.Set());
    IStringT constructed = Name(c.text);
    EXPECT_EQ(Bytes(constructed), c.want);
    EXPECT_EQ(constructed.GetLength(), static_cast<int>(c.want.size()));
    EXPECT_EQ(constructed.GetString()[constructed.GetLength()], '\0');

    UINT length = 0;
    while (c.text[length] != 0) ++length;
    const UniqueBstr bstr = UniqueBstr::Adopt(SysAllocStringLen(c.text, length));
    ASSERT_NE(bstr.Get(), nullptr);
    IStringT assigned = Name("Normal");
    EXPECT_EQ(assigned.Assign(bstr.Get()), S_OK);
    EXPECT_EQ(Bytes(assigned), c.want);
  }
}

TEST(IStringConversionTest, ThreadLocaleIsRestoredForTheOtherTests) {
  const LCID before = GetThreadLocale();
  {
    ScopedThreadLocale locale(Japanese());
    EXPECT_EQ(PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())), LANG_JAPANESE);
  }
  EXPECT_EQ(GetThreadLocale(), before);
}

TEST(IStringConversionTest, BstrIsReadUpToItsFirstNul) {
  const WCHAR text[] = {'a', 'b', 0, 'c', 'd'};
  const UniqueBstr bstr = UniqueBstr::Adopt(SysAllocStringLen(text, 5));
  ASSERT_NE(bstr.Get(), nullptr);
  ASSERT_EQ(SysStringLen(bstr.Get()), 5u);
  IStringT value;
  EXPECT_EQ(value.Assign(bstr.Get()), S_OK);
  EXPECT_EQ(Bytes(value), "ab");
  EXPECT_EQ(value.GetLength(), 2);

  const WCHAR leading[] = {0, 'c', 'd'};
  const UniqueBstr empty = UniqueBstr::Adopt(SysAllocStringLen(leading, 3));
  ASSERT_NE(empty.Get(), nullptr);
  EXPECT_EQ(value.Assign(empty.Get()), S_OK);
  EXPECT_EQ(value.GetLength(), 0);
  EXPECT_STREQ(value.GetString(), "");
}

// An integer resource id fits in 16 bits, so 0xFFFF is the highest pointer value treated as one.
// Both the narrow and the wide constructor have to test the value before they read through it.
TEST(IStringConversionTest, ResourceIdsGiveTheEmptyValueUnread) {
  // Address 1 and 0xFFFF are never mapped: reading them would crash.
  for (uintptr_t id : {uintptr_t{1}, uintptr_t{0x5A}, uintptr_t{0xFFFF}}) {
    SCOPED_TRACE(id);
    IStringT narrow = Name(reinterpret_cast<const char*>(id));
    EXPECT_EQ(narrow.GetLength(), 0);
    EXPECT_STREQ(narrow.GetString(), "");
    IStringT wide = Name(reinterpret_cast<const WCHAR*>(id));
    EXPECT_EQ(wide.GetLength(), 0);
    EXPECT_STREQ(wide.GetString(), "");
  }
}

// One page of memory at address 0x10000, where the system lets a program
// have it; null otherwise.
class PageAt10000 {
 public:
  PageAt10000() {
    void* const want = reinterpret_cast<void*>(uintptr_t{0x10000});
#ifdef _WIN32
    m_page = VirtualAlloc(want, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    void* got = mmap(want, 4096, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    m_page = got == MAP_FAILED ? nullptr : got;
#endif
    if (m_page != want) Free();
  }
  ~PageAt10000() {
    Free();
  }
  PageAt10000(const PageAt10000&) = delete;
  PageAt10000& operator=(const PageAt10000&) = delete;
  void* Get() const {
    return m_page;
  }

 private:
  void Free() {
    if (m_page == nullptr) return;
#ifdef _WIN32
    // MEM_RELEASE requires a size of 0 and frees the whole reservation.
    VirtualFree(m_page, 0, MEM_RELEASE);
#else
    munmap(m_page, 4096);
#endif
    // Lets Get report that there is no page, and keeps the destructor from releasing one that the
    // constructor already gave back.
    m_page = nullptr;
  }
  void* m_page;  // owned: released by the destructor
};

// 0x10000 is the first value above the resource ids, so this test and the one before it fix the
// boundary from both sides.
TEST(IStringConversionTest, PointerValue10000IsReadAsText) {
  PageAt10000 page;
  if (page.Get() == nullptr) GTEST_SKIP() << "address 0x10000 cannot be mapped here";
  // Seven bytes: the six letters and the terminator.
  std::memcpy(page.Get(), "Normal", 7);
  IStringT narrow = Name(static_cast<const char*>(page.Get()));
  EXPECT_STREQ(narrow.GetString(), "Normal");

  const WCHAR wide[] = {'L', 'i', 's', 't', 0};
  std::memcpy(page.Get(), wide, sizeof wide);
  ScopedThreadLocale locale(English());
  IStringT converted = Name(static_cast<const WCHAR*>(page.Get()));
  EXPECT_STREQ(converted.GetString(), "List");
}

}  // namespace
