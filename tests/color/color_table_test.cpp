// The colour table as a host sees it: its identity, its schemes, and how a
// query finds its answer.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "color_table_fixture.h"
#include "connector/color/category_cache.h"
#include "connector/color/color_table_base.h"

namespace {

// Drives a table through the host's calls and watches which data answers. Several tests install a
// host table whose colours differ from the built-in ones, so the colour returned tells whether a
// category was kept, rebuilt or stood in for by the common one. Installing a table leaves a
// category already built as it is; a change of scheme or Initialize drops it. The current scheme
// name, the default that Initialize loads and the scheme-name table behind the listing calls are
// separate state, and the tests change them one at a time.
const NCAColorIndex kIndex1 = static_cast<NCAColorIndex>(1);
const NCAColorIndex kIndex2 = static_cast<NCAColorIndex>(2);
const NCAColorIndex kIndex3 = static_cast<NCAColorIndex>(3);

TEST_F(ColorTableTest, EveryRequestMakesANewTableServingItsTwoInterfaces) {
  EXPECT_EQ(RefCount(m_table), 1u);
  IColorTable* second = NewTable();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, m_table);
  EXPECT_EQ(ModuleLockCount(), 3) << "a factory and two tables";

  ExpectInterfaces(m_table, {&IID_IUnknown, &IID_IColorTable},
                   {&IID_IClassFactory, &IID_IUIConnector, &CLSID_OVConnector});
  EXPECT_EQ(second->Release(), 0u);
  EXPECT_EQ(ModuleLockCount(), 2);
}

TEST_F(ColorTableTest, SetSchemeWithTheCurrentNameChangesNothing) {
  ASSERT_EQ(m_table->Initialize(), 1);
  ASSERT_EQ(ColorOf("List", 1), RGB(157, 153, 148));
  // A table installed now would be read by the next build of "List".
  const HostTable onDemand("List", 0x00010203);
  m_table->SetOnDemandTable(onDemand.Table());

  EXPECT_EQ(m_table->SetScheme("Normal"), 1);
  EXPECT_EQ(ColorOf("List", 1), RGB(157, 153, 148)) << "the same name reloaded the scheme";

  EXPECT_EQ(m_table->SetScheme("Other"), 0);
  EXPECT_STREQ(m_table->GetScheme(), "Other");
  EXPECT_EQ(ColorOf("List", 1), kNoColor);
  EXPECT_EQ(ColorOf("Dialog", 7), kNoColor);
  // Only the name is compared with the current one: "Other" was stored although it loaded nothing,
  // so asking again answers 1 while queries still fail.
  EXPECT_EQ(m_table->SetScheme("Other"), 1) << "the same name again, even though it failed";

  EXPECT_EQ(m_table->SetScheme("Normal"), 1);
  EXPECT_EQ(ColorOf("List", 1), 0x00010203u) << "a change of scheme rebuilds its categories";
  // Only the on-demand table was replaced, so "Dialog" comes back from the built-in preload table.
  EXPECT_EQ(ColorOf("Dialog", 7), RGB(133, 131, 126));
}

TEST_F(ColorTableTest, InitializeLoadsTheDefaultSchemeAgain) {
  EXPECT_EQ(m_table->SetScheme("normal"), 0) << "scheme names are case-sensitive";
  EXPECT_EQ(ColorOf("List", 1), kNoColor);
  EXPECT_EQ(m_table->Initialize(), 1);
  EXPECT_STREQ(m_table->GetScheme(), "Normal");
  EXPECT_EQ(ColorOf("List", 1), RGB(157, 153, 148));

  m_table->SetDefaultScheme("Elsewhere");
  EXPECT_STREQ(m_table->GetDefaultScheme(), "Elsewhere");
  EXPECT_STREQ(m_table->GetScheme(), "Normal") << "setting the default loads nothing";
  EXPECT_EQ(ColorOf("Dialog", 7), RGB(133, 131, 126));
  // No table has a scheme called "Elsewhere", so the load fails, yet its name becomes the current
  // one and the colours of "Normal" are gone.
  EXPECT_EQ(m_table->Initialize(), 0);
  EXPECT_STREQ(m_table->GetScheme(), "Elsewhere");
  EXPECT_EQ(ColorOf("Dialog", 7), kNoColor);
  m_table->SetDefaultScheme(nullptr);
  EXPECT_STREQ(m_table->GetDefaultScheme(), "");
}

TEST_F(ColorTableTest, ASecondInitializeForgetsTheCurrentCategory) {
  ASSERT_EQ(m_table->Initialize(), 1);
  ASSERT_EQ(ColorOf("List", 1), RGB(157, 153, 148));  // now the current category
  const HostTable onDemand("List", 0x00040506);
  m_table->SetOnDemandTable(onDemand.Table());
  EXPECT_EQ(ColorOf("List", 1), RGB(157, 153, 148)) << "a built category is kept";
  ASSERT_EQ(m_table->Initialize(), 1);
  EXPECT_EQ(ColorOf("List", 1), 0x00040506u) << "the reload must empty the cache";
}

// Host data with a common category: "Known" has index 1, "NCAll_Common" has
// indices 1 and 2.
class FallbackTest : public ColorTableTest {
 protected:
  // The base SetUp comes first because it makes m_table. Initialize is not called: categories of
  // an on-demand table are built when a query asks for them.
  void SetUp() override {
    ColorTableTest::SetUp();
    m_onDemand.Add("Known", 0x00000011)
        .Add("NCAll_Common",
             {{kIndex1, {kFixedColorKind, 0x00000021}}, {kIndex2, {kFixedColorKind, 0x00000022}}});
    m_table->SetOnDemandTable(m_onDemand.Table());
  }
  HostTable m_onDemand;
};

// The fallback works per index, not per category: "Known" has no index 2, so the common category
// answers 0x22, while index 3 is in neither and fails. Index 1 is 0x11 in one and 0x21 in the
// other, so the answer shows which category gave it.
TEST_F(FallbackTest, AQueryThatFindsNothingAsksTheCommonCategory) {
  const struct {
    const char* category;
    int index;
    COLORREF want;
  } kCases[] = {
      {"Known", 1, 0x11},                          // its own colour first
      {"Known", 2, 0x22},                          // an index the category lacks
      {"Unknown", 2, 0x22},                        // a category nobody has
      {"Unknown", 1, 0x21},   {"known", 1, 0x21},  // names are case-sensitive
      {nullptr, 2, 0x22},                          // no category at all
      {"", 1, 0x21},          {"NCAll_Common", 2, 0x22}, {"Known", 3, kNoColor},  // in neither
      {nullptr, 3, kNoColor}, {"Unknown", 3, kNoColor},
  };
  for (const auto& query : kCases) {
    SCOPED_TRACE(::testing::Message()
                 << (query.category ? query.category : "(null)") << " index " << query.index);
    EXPECT_EQ(ColorOf(query.category, query.index), query.want);
  }
}

TEST_F(FallbackTest, TheCategoryIsReadUpToItsFirstNul) {
  const WCHAR knownThenMore[] = WIDE("Known\0Unknown");
  // A plain array has no length in front of it as a real BSTR has, so the name must be ended by
  // its NUL alone. Were the text behind it taken too, the common category would answer 0x21.
  EXPECT_EQ(QueryColor(m_table, const_cast<BSTR>(knownThenMore), 1), 0x11u);
  // Reading on to "Known" would give 0x11 instead.
  const WCHAR emptyThenMore[] = WIDE("\0Known");
  EXPECT_EQ(QueryColor(m_table, const_cast<BSTR>(emptyThenMore), 1), 0x21u)
      << "a category that ends at once is empty";
}

TEST_F(ColorTableTest, WithoutACommonCategoryAFailedQueryAnswersNothing) {
  ASSERT_EQ(m_table->Initialize(), 1);
  for (const char* category : {static_cast<const char*>(nullptr), "", "Unknown", "NCAll_Common"}) {
    SCOPED_TRACE(category != nullptr ? category : "(null)");
    EXPECT_EQ(ColorOf(category, 1), kNoColor);
  }
}

TEST_F(ColorTableTest, SystemColoursAreReadAtEveryQuery) {
  // The colour changed is one that no other test reads: under Wine, system
  // colours belong to the whole prefix, which test processes running in
  // parallel share.
  const int element = COLOR_INFOBK;
  HostTable onDemand;
  // Indices 1 and 2 hold the same number under different kinds, so one must answer the system
  // colour and the other the number itself.
  onDemand.Add("Live", {{kIndex1, {kSystemColorKind, static_cast<DWORD>(element)}},
                        {kIndex2, {kFixedColorKind, static_cast<DWORD>(element)}},
                        {kIndex3, {2, 0x00ABCDEF}}});
  m_table->SetOnDemandTable(onDemand.Table());

  const COLORREF before = GetSysColor(element);
  // Flipping all 24 colour bits gives a value that must differ from the old one and keeps the top
  // byte 0: 0x00E1FFFF would become 0x001E0000.
  const COLORREF changed = before ^ 0x00FFFFFF;
  EXPECT_EQ(ColorOf("Live", 1), before);
  EXPECT_EQ(ColorOf("Live", 2), static_cast<COLORREF>(element)) << "kind 0 is the value itself";
  EXPECT_EQ(ColorOf("Live", 3), 0x00ABCDEFu) << "any kind but 1 is the value itself";

  ASSERT_TRUE(SetSysColors(1, &element, &changed));
  // The answer is stored and judged only after the old colour is back, which keeps the shared
  // setting changed for a single query.
  const COLORREF afterChange = ColorOf("Live", 1);
  ASSERT_TRUE(SetSysColors(1, &element, &before));
  EXPECT_EQ(afterChange, changed) << "a stored copy of the system colour was answered";
  EXPECT_EQ(ColorOf("Live", 1), before);
}

TEST_F(ColorTableTest, SchemeIndicesComeFromTheOnDemandTable) {
  // Only the names count here, so the schemes have no categories. The empty name in row 2 lets a
  // null name be found rather than answer -1.
  const SchemeColors schemes[] = {
      {"Other", nullptr, 0}, {"Normal", nullptr, 0}, {"", nullptr, 0}, {"Other", nullptr, 0}};
  const SchemeTable onDemand = {schemes, 4};
  const SchemeNameEntry names[] = {{"Listed", "Shown"}, {"Second", "Also shown"}};
  const SchemeNameTable nameTable = {names, 2};
  // The two tables number their schemes separately: "Normal" is 1 in the on-demand table, while
  // name 1 of the other is "Second".
  m_table->SetOnDemandTable(&onDemand);
  m_table->SetSchemeNameTable(&nameTable);

  EXPECT_EQ(m_table->GetSchemeIndex("Normal"), 1);
  EXPECT_EQ(m_table->GetSchemeIndex("Other"), 0) << "the first of two rows of one name";
  EXPECT_EQ(m_table->GetSchemeIndex(nullptr), 2) << "a null name is the empty text";
  EXPECT_EQ(m_table->GetSchemeIndex("Listed"), -1) << "the scheme-name table is not searched";

  EXPECT_EQ(m_table->GetSchemeCount(), 2);
  EXPECT_EQ(m_table->GetSchemeName(1), names[1].name) << "the table's own text is handed out";
  EXPECT_EQ(m_table->GetSchemeDisplayName(1), names[1].displayName);
  EXPECT_EQ(m_table->GetSchemeName(2), nullptr);

  // Null takes a table away and does not bring the built-in one back.
  m_table->SetOnDemandTable(nullptr);
  m_table->SetSchemeNameTable(nullptr);
  EXPECT_EQ(m_table->GetSchemeIndex("Normal"), -1);
  EXPECT_EQ(m_table->GetSchemeCount(), 0);
  EXPECT_EQ(m_table->GetSchemeName(0), nullptr);
  EXPECT_EQ(m_table->GetSchemeDisplayName(0), nullptr);
}

TEST(ColorTableBaseTest, ABareTableHasNoDataAndStillAnswers) {
  // What the concrete table adds is the built-in data and the default name.
  CColorTableBase* table = new CColorTableBase;
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Construct(), S_OK);
  ASSERT_EQ(table->AddRef(), 1u);
  EXPECT_STREQ(table->GetScheme(), "Normal");
  EXPECT_STREQ(table->GetDefaultScheme(), "");
  EXPECT_EQ(table->GetSchemeCount(), 0);
  EXPECT_EQ(table->GetSchemeName(0), nullptr);
  EXPECT_EQ(table->GetSchemeDisplayName(0), nullptr);
  EXPECT_EQ(table->GetSchemeIndex("Normal"), -1);
  EXPECT_EQ(table->Initialize(), 0);
  EXPECT_STREQ(table->GetScheme(), "");
  EXPECT_EQ(ColorOf(table, "List", 1), kNoColor);
  EXPECT_EQ(table->TrimCache(0), 0);
  EXPECT_EQ(table->GetCacheLimit(), CategoryCache::kLimit);
  EXPECT_EQ(table->Release(), 0u);
}

}  // namespace

TEST_F(ColorTableTest, AnIndexOutsideAHostsSchemeNameTableReadsNoRowAroundIt) {
  // The host's rows sit between two others that are not its table's, so a
  // read just before or just after the table would find a name.
  const SchemeNameEntry rows[] = {
      {"Before", "Shown before"}, {"Host", "Shown"}, {"After", "Shown after"}};
  const SchemeNameTable table = {&rows[1], 1};
  m_table->SetSchemeNameTable(&table);
  // Shows that the table is in use, so the nulls below come from the index and not from an empty
  // table.
  ASSERT_STREQ(m_table->GetSchemeName(0), "Host");
  for (int outside : {-1, 1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(::testing::Message() << "index " << outside);
    EXPECT_EQ(m_table->GetSchemeName(outside), nullptr);
    EXPECT_EQ(m_table->GetSchemeDisplayName(outside), nullptr);
  }
}
