// Host names that the C runtime's multibyte code page reads differently from
// the thread's: a query in the thread's code page finds its own category and
// no other, and a scheme whose name ends in a first byte can be chosen.
#include <gtest/gtest.h>

#include "color_table_fixture.h"
#include "tests/support/crt_code_page.h"
#include "tests/support/thread_locale.h"

namespace {

const NCAColorIndex kIndex1 = static_cast<NCAColorIndex>(1);

// With the C runtime in code page 932, 0xE9 and 0xFC lead two-byte
// characters, so each of these code page 1252 names ends in a first byte.
TEST_F(ColorTableTest, CategoriesInTheThreadsCodePageAreFoundWhateverTheCrtsCodePage) {
  const ScopedCrtCodePage crt(932);
  ASSERT_TRUE(crt.Set());
  const ScopedThreadLocale thread(English());
  ASSERT_TRUE(thread.Set());
  HostTable host;
  host.Add("Caf\xE9", 1).Add("Men\xFC", 2).Add("R\xE9sum\xE9", 3);
  m_table->SetOnDemandTable(host.Table());
  const WCHAR cafe[] = {'C', 'a', 'f', 0x00E9, 0};
  const WCHAR menu[] = {'M', 'e', 'n', 0x00FC, 0};
  const WCHAR resume[] = {'R', 0x00E9, 's', 'u', 'm', 0x00E9, 0};
  const UniqueBstr names[] = {MakeBstr(cafe), MakeBstr(menu), MakeBstr(resume)};
  // In turn and again, so that neither the maps nor what the table remembers
  // of the last query mixes them up.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(::testing::Message() << "category " << i << ", round " << round);
      EXPECT_EQ(QueryColor(m_table, names[i].Get(), 1), static_cast<COLORREF>(i + 1));
    }
  }
  // One character short is another name.
  EXPECT_EQ(ColorOf("Caf", 1), kNoColor);
}

TEST_F(ColorTableTest, ASchemeWhoseNameEndsInAFirstByteCanBeChosen) {
  const ScopedCrtCodePage crt(932);
  ASSERT_TRUE(crt.Set());
  const ColorEntry rows[] = {{kIndex1, {kFixedColorKind, 0x00000A82}},
                             {kIndex1, {kFixedColorKind, 0x0000000A}}};
  const CategoryColors withLead[] = {{"Dialog", &rows[0], 1}};
  const CategoryColors plain[] = {{"Dialog", &rows[1], 1}};
  const SchemeColors schemes[] = {{"A", plain, 1}, {"A\x82", withLead, 1}};
  const SchemeTable table = {schemes, 2};
  m_table->SetPreloadTable(&table);
  m_table->SetOnDemandTable(&table);

  EXPECT_EQ(m_table->GetSchemeIndex("A\x82"), 1);
  EXPECT_EQ(m_table->GetSchemeIndex("A"), 0);
  ASSERT_EQ(m_table->SetScheme("A\x82"), 1);
  EXPECT_STREQ(m_table->GetScheme(), "A\x82");
  EXPECT_EQ(ColorOf("Dialog", 1), 0x00000A82u);
  ASSERT_EQ(m_table->SetScheme("A"), 1);
  EXPECT_EQ(ColorOf("Dialog", 1), 0x0000000Au);
}

}  // namespace
