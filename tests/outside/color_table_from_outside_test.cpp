// Colour tables made by the built DLL and called only through IColorTable's
// vtable, as a host that holds nothing but the DLL and the interface header
// calls them: the built-in data, tables the host installs, and host tables
// that break the rules.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

#include "connector/base/guids.h"
#include "connector/color/category_cache.h"
#include "loaded_dll.h"
#include "ovconnector/ovconnector.h"
#include "tests/support/com_test_support.h"

namespace {

// A colour made of red, green and blue has a zero high byte, so none can equal this marker. It
// fills the output before a query and stands for "no colour" in the expected values.
const COLORREF kUnwritten = 0xDEADBEEF;

NCAColorIndex Index(int value) {
  return static_cast<NCAColorIndex>(value);
}

// Loads the DLL and holds one colour table from it for each test. ColorOf is the way the tests
// query it, and it checks the answer against the output every time.
class DllColorTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_dll.Module(), nullptr) << "LoadLibrary failed, error " << GetLastError();
    IClassFactory* factory = nullptr;
    ASSERT_EQ(m_dll.GetClassObject()(CLSID_OVConnector, IID_IClassFactory,
                                     reinterpret_cast<void**>(&factory)),
              S_OK);
    void* object = Poison();
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IColorTable, &object), S_OK);
    // The table outlives its factory, so from here on it is the table alone that keeps the module
    // busy.
    factory->Release();
    ASSERT_NE(object, nullptr);
    m_table = static_cast<IColorTable*>(object);
  }
  void TearDown() override {
    if (m_table != nullptr) {
      // The table has to go before the unload question below, and while m_dll is still loaded,
      // since Release runs code inside the DLL.
      EXPECT_EQ(m_table->Release(), 0u);
    }
    EXPECT_EQ(m_dll.CanUnloadNow()(), S_OK) << "a reference or lock was left behind";
  }

  // The answer of GetColor, or kUnwritten; a failed query must write nothing.
  COLORREF ColorOf(const wchar_t* category, int index) {
    // A null category stays a null BSTR, while L"" becomes an allocated empty string, so the two
    // cases reach GetColor differently. SysFreeString accepts null.
    BSTR name = category != nullptr ? SysAllocString(category) : nullptr;
    COLORREF color = kUnwritten;
    const int result = m_table->GetColor(name, Index(index), &color);
    SysFreeString(name);
    EXPECT_TRUE(result == 0 || result == 1) << result;
    // Ties the answer to the output: 0 must leave the marker in place and 1 must replace it.
    EXPECT_EQ(result == 0, color == kUnwritten) << "answer " << result << ", colour " << color;
    return color;
  }

  LoadedDll m_dll;
  IColorTable* m_table = nullptr;
};

TEST_F(DllColorTableTest, AnswersTheBuiltinSchemeThroughItsVtable) {
  ASSERT_EQ(m_table->Initialize(), 1);
  const struct {
    const wchar_t* category;
    int index;
    COLORREF color;  // kUnwritten: no colour
  } cases[] = {
      {L"List", 114, 0x00656A9C},
      {L"List", 63, 0x00000000},
      {L"List", 5, kUnwritten},
      {L"Dialog", 104, 0x00FFDEA1},
      {L"Dialog", 119, 0x0098A6D4},
      {L"Dialog", 2, kUnwritten},
      {L"Dialog", 1, GetSysColor(COLOR_BTNFACE)},
      {L"Dialog", 120, GetSysColor(COLOR_BTNTEXT)},
      {L"Other", 1, kUnwritten},
      {L"", 1, kUnwritten},
      {nullptr, 1, kUnwritten},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorOf(c.category, c.index), c.color)
        << (c.category != nullptr ? "category set" : "null category") << ", index " << c.index;
  }
  EXPECT_EQ(m_table->GetSchemeCount(), 1);
  EXPECT_STREQ(m_table->GetSchemeName(0), "Normal");
  EXPECT_STREQ(m_table->GetSchemeDisplayName(0), "\x95\x57\x8F\x80");  // "hyoujun" in Shift-JIS
  EXPECT_EQ(m_table->GetSchemeName(1), nullptr);
  EXPECT_EQ(m_table->GetSchemeIndex("Normal"), 0);
  EXPECT_EQ(m_table->GetSchemeIndex("normal"), -1);
  EXPECT_EQ(m_table->GetCacheLimit(), CategoryCache::kLimit);
}

TEST_F(DllColorTableTest, SystemColoursFollowTheUsersSettings) {
  ASSERT_EQ(m_table->Initialize(), 1);
  const INT element = COLOR_BTNFACE;
  const COLORREF saved = GetSysColor(element);
  // Flipping fixed bits gives a colour that differs from the saved one whatever that was.
  const COLORREF changed = saved ^ 0x00123456;
  ASSERT_TRUE(SetSysColors(1, &element, &changed));
  // No Initialize in between: the system colour is looked up at each query, not stored with the
  // table.
  EXPECT_EQ(ColorOf(L"Dialog", 1), changed);
  // SetSysColors changes the whole desktop, so the user's colour is put back.
  ASSERT_TRUE(SetSysColors(1, &element, &saved));
  EXPECT_EQ(ColorOf(L"Dialog", 1), saved);
}

// A host table with a common category, a category with a repeated index, a
// category whose rows must never be read, and a null category name last.
const ColorEntry kCommonRows[] = {{Index(9), {0, 0x00090909}}};
// The first number of the inner pair says how to read the second: 0 for a colour as it stands, 1
// for the index of a system colour. Index 2 therefore answers GetSysColor(COLOR_BTNTEXT).
const ColorEntry kPanelRows[] = {{Index(1), {0, 0x00010101}}, {Index(2), {1, COLOR_BTNTEXT}}};
const ColorEntry kTwiceRows[] = {{Index(1), {0, 0x00111111}}, {Index(1), {0, 0x00222222}}};
// Each row is a name, its entries and their number. "Unread" pairs a poisoned pointer with a count
// of -1, so following the pointer would fault.
const CategoryColors kHostCategories[] = {
    {"NCAll_Common", kCommonRows, 1}, {"Panel", kPanelRows, 2},
    {"Twice", kTwiceRows, 2},         {"Unread", reinterpret_cast<const ColorEntry*>(Poison()), -1},
    {nullptr, kPanelRows, 2},
};
const SchemeColors kHostSchemes[] = {{"Dark", kHostCategories, 5}};
const SchemeTable kHostTable = {kHostSchemes, 1};

TEST_F(DllColorTableTest, AnswersTablesTheHostInstallsAndSurvivesTheirFaults) {
  m_table->SetOnDemandTable(&kHostTable);
  m_table->SetPreloadTable(&kHostTable);
  // The tables are installed first because SetScheme already works through the preload table. The
  // answer is 0, yet the scheme is switched.
  EXPECT_EQ(m_table->SetScheme("Dark"), 0) << "the preload row holds a repeated index";
  EXPECT_STREQ(m_table->GetScheme(), "Dark");

  EXPECT_EQ(ColorOf(L"Panel", 1), 0x00010101u);
  EXPECT_EQ(ColorOf(L"Panel", 2), GetSysColor(COLOR_BTNTEXT));
  // Panel has indices 1 and 2 only, so 9 is taken from NCAll_Common.
  EXPECT_EQ(ColorOf(L"Panel", 9), 0x00090909u) << "an absent index falls back";
  EXPECT_EQ(ColorOf(L"Twice", 1), kUnwritten) << "a repeated index refuses the category";
  EXPECT_EQ(ColorOf(L"Unread", 9), 0x00090909u) << "no rows, then the common category";
  // NCAll_Common has an index 9 too, but a category that is not found gets no fallback.
  EXPECT_EQ(ColorOf(L"Missing", 9), kUnwritten) << "the search meets the null name";
  // A null name is refused and leaves the current scheme in place.
  EXPECT_EQ(m_table->SetScheme(nullptr), 0);
  EXPECT_STREQ(m_table->GetScheme(), "Dark");

  // Panel was built by the queries above and keeps answering without its table, while List was
  // never built and now has no table to come from.
  m_table->SetPreloadTable(nullptr);
  m_table->SetOnDemandTable(nullptr);
  EXPECT_EQ(ColorOf(L"Panel", 1), 0x00010101u) << "categories already built stay";
  EXPECT_EQ(ColorOf(L"List", 1), kUnwritten) << "the built-in tables are no longer installed";
}

}  // namespace

// A host that changes its installed table between calls, renaming a row in
// place, raising its count and building another table at the same address,
// is answered from the table as it stands at every build.
TEST_F(DllColorTableTest, AnswersFromTheHostsTableAsItStandsAtEveryBuild) {
  struct Table {
    char names[8][4] = {};
    ColorEntry rows[8] = {};
    CategoryColors categories[8] = {};
    char schemeName[8] = "Normal";
    SchemeColors scheme = {schemeName, categories, 0};
    SchemeTable table = {&scheme, 1};
    Table(int count, COLORREF base) {
      for (int c = 0; c < 8; ++c) {
        names[c][0] = 'C';
        names[c][1] = static_cast<char>('0' + c);
        rows[c] = ColorEntry{Index(1), {0, base + static_cast<COLORREF>(c)}};
        categories[c] = CategoryColors{names[c], &rows[c], 1};
      }
      scheme.count = count;
    }
  };
  alignas(Table) unsigned char storage[sizeof(Table)];
  Table* host = new (storage) Table(7, 0x100);
  m_table->SetOnDemandTable(&host->table);
  EXPECT_EQ(ColorOf(L"C0", 1), 0x100u);
  EXPECT_EQ(m_table->TrimCache(0), 0);
  EXPECT_EQ(ColorOf(L"C0", 1), 0x100u);
  host->names[0][1] = 'X';  // C0 is CX now, in place
  EXPECT_EQ(ColorOf(L"CX", 1), 0x100u) << "renamed in place";
  EXPECT_EQ(ColorOf(L"C7", 1), kUnwritten);
  host->scheme.count = 8;
  EXPECT_EQ(ColorOf(L"C7", 1), 0x107u) << "a row added by raising the count";
  host->~Table();
  host = new (storage) Table(8, 0x200);  // freed, and another at the same address
  EXPECT_EQ(ColorOf(L"C5", 1), 0x205u);
  EXPECT_EQ(ColorOf(L"C0", 1), 0x100u) << "built before the table changed, and kept";
  EXPECT_EQ(ColorOf(L"C7", 1), 0x107u) << "built before the table changed, and kept";
  EXPECT_EQ(m_table->TrimCache(0), 0);
  EXPECT_EQ(ColorOf(L"C6", 1), 0x206u);
  m_table->SetOnDemandTable(nullptr);
  host->~Table();
}

// Null and the pointer values 1 to 0xFFFF (string resource numbers: the
// DLL has no string table) are the empty text for every text argument, and
// the DLL never reads them as memory.
TEST_F(DllColorTableTest, EveryTextArgumentTakesNullAndResourceNumbersAsTheEmptyText) {
  static const ColorEntry kCommonRows[] = {{Index(1), {0, 0x00000C01}}};
  static const CategoryColors kCommon[] = {{"NCAll_Common", kCommonRows, 1}};
  static const SchemeColors kSchemes[] = {{"Normal", kCommon, 1},
                                          {reinterpret_cast<const char*>(2), kCommon, 1}};
  static const SchemeTable kTable = {kSchemes, 2};
  m_table->SetOnDemandTable(&kTable);
  for (uintptr_t value : {uintptr_t{0}, uintptr_t{1}, uintptr_t{2}, uintptr_t{0xFFFF}}) {
    SCOPED_TRACE(value);
    const char* narrow = reinterpret_cast<const char*>(value);
    EXPECT_EQ(m_table->GetSchemeIndex(narrow), 1);
    COLORREF color = kUnwritten;
    EXPECT_EQ(m_table->GetColor(reinterpret_cast<BSTR>(value), Index(1), &color), 1);
    EXPECT_EQ(color, 0xC01u) << "an empty category is the common one";
    m_table->SetDefaultScheme(narrow);
    EXPECT_STREQ(m_table->GetDefaultScheme(), "");
    EXPECT_EQ(m_table->SetScheme(narrow), 0);
    EXPECT_STREQ(m_table->GetScheme(), value == 0 ? "Normal" : "");
    EXPECT_EQ(m_table->SetScheme("Normal"), 1);
  }
}
