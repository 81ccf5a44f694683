// A host may change the tables it installed between any two calls: rows
// renamed or recoloured in place, a count raised, a table freed and another
// built at the same address. The table answers from the host's tables as
// they stand whenever it loads a scheme or builds a category; only the maps
// it already built stay as they were.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>

#include "color_table_fixture.h"

namespace {

const NCAColorIndex kIndex1 = static_cast<NCAColorIndex>(1);

// An on-demand table of one scheme, "Normal", with room for kRoom categories
// named in storage of their own, so that a test can rename one in place (the
// same row, its name's bytes changed) or raise the count over rows already
// written.
struct EditableTable {
  static const int kRoom = 8;
  char names[kRoom][8] = {};
  ColorEntry rows[kRoom] = {};
  CategoryColors categories[kRoom] = {};
  char schemeName[8] = "Normal";
  SchemeColors scheme = {schemeName, categories, 0};
  SchemeTable table = {&scheme, 1};

  // "C0" … "Cn-1", category c with the colour 0x100 + c at index 1.
  explicit EditableTable(int count) {
    for (int c = 0; c < kRoom; ++c) {
      names[c][0] = 'C';
      names[c][1] = static_cast<char>('0' + c);
      rows[c] = ColorEntry{kIndex1, {kFixedColorKind, 0x100u + static_cast<COLORREF>(c)}};
      categories[c] = CategoryColors{names[c], &rows[c], 1};
    }
    scheme.count = count;
  }
};

TEST_F(ColorTableTest, ACategoryRenamedInPlaceAfterATrimIsFoundByItsNewName) {
  EditableTable host(7);
  m_table->SetOnDemandTable(&host.table);
  EXPECT_EQ(ColorOf("C0", 1), 0x100u);
  EXPECT_EQ(m_table->TrimCache(0), 0);
  EXPECT_EQ(ColorOf("C0", 1), 0x100u);
  EXPECT_EQ(ColorOf("CX", 1), kNoColor) << "no row is named CX yet";
  std::memcpy(host.names[0], "CX", 3);  // the same row, its name's bytes changed
  EXPECT_EQ(ColorOf("CX", 1), 0x100u) << "got the answer of a look-up made before the rename";
  EXPECT_EQ(ColorOf("C0", 1), 0x100u) << "C0 was built before the rename and stays built";
  EXPECT_EQ(m_table->TrimCache(0), 0);
  EXPECT_EQ(ColorOf("C0", 1), kNoColor) << "trimmed, C0 is looked for again and is gone";
}

TEST_F(ColorTableTest, ACategoryAddedByRaisingTheCountIsFound) {
  // Long enough that a search could be answered from an index of its own.
  EditableTable host(6);
  m_table->SetOnDemandTable(&host.table);
  EXPECT_EQ(ColorOf("C1", 1), 0x101u);
  EXPECT_EQ(ColorOf("C6", 1), kNoColor);
  host.scheme.count = 7;
  EXPECT_EQ(ColorOf("C6", 1), 0x106u);
  host.scheme.count = 0;
  EXPECT_EQ(ColorOf("C1", 1), 0x101u) << "a built category stays as it was";
  EXPECT_EQ(ColorOf("C5", 1), kNoColor) << "a table without rows builds nothing";
}

TEST_F(ColorTableTest, ATableFreedAndBuiltAgainAtTheSameAddressIsReadAsItStands) {
  // The storage outlives both tables, so the second lies where the first did.
  alignas(EditableTable) unsigned char storage[sizeof(EditableTable)];
  EditableTable* first = new (storage) EditableTable(2);
  m_table->SetOnDemandTable(&first->table);
  EXPECT_EQ(ColorOf("C0", 1), 0x100u);
  EXPECT_EQ(ColorOf("C4", 1), kNoColor);
  first->~EditableTable();

  EditableTable* second = new (storage) EditableTable(6);
  second->rows[4].param.value = 0x444;
  std::memcpy(second->schemeName, "Other", 6);
  EXPECT_EQ(ColorOf("C4", 1), kNoColor) << "the scheme is Normal; the table's only row is Other";
  std::memcpy(second->schemeName, "Normal", 7);
  EXPECT_EQ(ColorOf("C4", 1), 0x444u) << "got an answer remembered from the freed table";
  EXPECT_EQ(ColorOf("C0", 1), 0x100u);
  second->~EditableTable();
  m_table->SetOnDemandTable(nullptr);
}

TEST_F(ColorTableTest, AColourChangedInPlaceShowsOnlyWhenTheCategoryIsBuiltAgain) {
  EditableTable host(3);
  m_table->SetOnDemandTable(&host.table);
  EXPECT_EQ(ColorOf("C2", 1), 0x102u);
  host.rows[2].param.value = 0x222;
  EXPECT_EQ(ColorOf("C2", 1), 0x102u) << "a built map stays as it was built";
  EXPECT_EQ(m_table->TrimCache(0), 0);
  EXPECT_EQ(ColorOf("C2", 1), 0x222u);
}

TEST_F(ColorTableTest, ASchemeRowRenamedInPlaceIsFoundAtTheNextBuild) {
  EditableTable host(3);
  m_table->SetOnDemandTable(&host.table);
  EXPECT_EQ(ColorOf("C1", 1), 0x101u);
  std::memcpy(host.schemeName, "Night", 6);
  EXPECT_EQ(ColorOf("C1", 1), 0x101u) << "built before the rename";
  EXPECT_EQ(ColorOf("C2", 1), kNoColor) << "the table has no Normal row any more";
  EXPECT_EQ(m_table->GetSchemeIndex("Normal"), -1);
  EXPECT_EQ(m_table->GetSchemeIndex("Night"), 0);
  EXPECT_EQ(m_table->SetScheme("Night"), 0) << "there is no preload table";
  EXPECT_EQ(ColorOf("C2", 1), 0x102u);
}

// Every text argument goes through one rule: null and the pointer values
// 1 to 0xFFFF (string resource numbers: the module has none) are the empty
// text, and none of them is ever read as memory.
class EmptyByRuleTest : public ColorTableTest, public ::testing::WithParamInterface<uintptr_t> {
 protected:
  const char* Narrow() const { return reinterpret_cast<const char*>(GetParam()); }
  BSTR Wide() const { return reinterpret_cast<BSTR>(GetParam()); }
};

TEST_P(EmptyByRuleTest, EveryTextArgumentIsTheEmptyText) {
  // A scheme named by the empty text in the on-demand table, a category of
  // the common name in it, and a scheme row whose name is itself a resource
  // number before it.
  static const ColorEntry kCommonRows[] = {{kIndex1, {kFixedColorKind, 0x00000C01}}};
  static const CategoryColors kCommon[] = {{"NCAll_Common", kCommonRows, 1}};
  static const SchemeColors kSchemes[] = {
      {"Normal", kCommon, 1}, {reinterpret_cast<const char*>(2), kCommon, 1}, {"", kCommon, 1}};
  static const SchemeTable kTable = {kSchemes, 3};
  m_table->SetOnDemandTable(&kTable);

  EXPECT_EQ(m_table->GetSchemeIndex(Narrow()), 1) << "the first row of the empty name";
  EXPECT_EQ(m_table->GetSchemeIndex(""), 1);
  EXPECT_EQ(::ColorOf(m_table, nullptr, 1), 0xC01u);
  EXPECT_EQ(QueryColor(m_table, Wide(), 1), 0xC01u)
      << "a category of the empty text is the common one";

  m_table->SetDefaultScheme(Narrow());
  EXPECT_STREQ(m_table->GetDefaultScheme(), "");
  if (Narrow() == nullptr) {
    EXPECT_EQ(m_table->SetScheme(Narrow()), 0) << "a null scheme name fails";
    EXPECT_STREQ(m_table->GetScheme(), "Normal");
  } else {
    EXPECT_EQ(m_table->SetScheme(Narrow()), 0) << "the built-in preload table has no such scheme";
    EXPECT_STREQ(m_table->GetScheme(), "");
    EXPECT_EQ(m_table->SetScheme(""), 1) << "the same scheme again";
  }
  EXPECT_EQ(QueryColor(m_table, Wide(), 1), 0xC01u);
}

INSTANTIATE_TEST_SUITE_P(PointerValues, EmptyByRuleTest,
                         ::testing::Values(uintptr_t{0}, uintptr_t{1}, uintptr_t{2},
                                           uintptr_t{0xFFFF}));

}  // namespace
