// Categories let go (trimmed, or cleared by a scheme load) leave their
// storage for the categories built next: painting them again, or switching
// back and forth between schemes, takes no memory.
#include <gtest/gtest.h>

#include <vector>

#include "color_table_fixture.h"
#include "connector/color/category_cache.h"
#include "connector/color/kept_names.h"
#include "numbered_categories.h"
#include "tests/support/allocation_hooks.h"

namespace {

// The allocations of one query, which must answer `want`.
uint64_t AllocationsOfQuery(IColorTable* table, BSTR category, COLORREF want) {
  COLORREF color = kNoColor;
  const uint64_t before = AllocationCount();
  const int result = table->GetColor(category, static_cast<NCAColorIndex>(1), &color);
  const uint64_t allocations = AllocationCount() - before;
  EXPECT_EQ(result, 1);
  EXPECT_EQ(color, want);
  return allocations;
}

TEST_F(ColorTableTest, CategoriesPaintedAgainAfterATrimTakeNoMemory) {
  // As many categories as the cache holds.
  const int kHeld = static_cast<int>(CategoryCache::kHeld);
  const NumberedCategories onDemand(kHeld, 0x00100000);
  m_table->SetOnDemandTable(onDemand.Table());
  std::vector<UniqueBstr> names;
  for (int i = 1; i <= kHeld; ++i) {
    names.push_back(MakeBstr(NumberedCategories::Name(i)));
  }
  for (int round = 0; round < 3; ++round) {
    for (int i = 1; i <= kHeld; ++i) {
      const uint64_t allocations = AllocationsOfQuery(m_table, names[i - 1].Get(),
                                                      onDemand.ColourOf(i));
      if (round > 0) {
        EXPECT_EQ(allocations, 0u) << NumberedCategories::Name(i) << ", round " << round;
      }
    }
    EXPECT_EQ(m_table->TrimCache(0), 0);  // all but the newest go
  }
}

TEST_F(ColorTableTest, ASchemeSwitchBuildsInTheStorageOfTheSchemeLeft) {
  // Two schemes of four preloaded categories, each with one colour.
  const char* const kNames[] = {"W", "X", "Y", "Z"};
  const ColorEntry day[] = {{static_cast<NCAColorIndex>(1), {kFixedColorKind, 0x000D0001}}};
  const ColorEntry night[] = {{static_cast<NCAColorIndex>(1), {kFixedColorKind, 0x000E0001}}};
  std::vector<CategoryColors> dayRows;
  std::vector<CategoryColors> nightRows;
  for (const char* name : kNames) {
    dayRows.push_back(CategoryColors{name, day, 1});
    nightRows.push_back(CategoryColors{name, night, 1});
  }
  const SchemeColors schemes[] = {{"Day", dayRows.data(), 4}, {"Night", nightRows.data(), 4}};
  const SchemeTable preload = {schemes, 2};
  m_table->SetPreloadTable(&preload);
  ASSERT_EQ(m_table->SetScheme("Day"), 1);
  const UniqueBstr w = MakeBstr("W");
  for (int round = 0; round < 3; ++round) {
    for (const char* scheme : {"Night", "Day"}) {
      const uint64_t before = AllocationCount();
      ASSERT_EQ(m_table->SetScheme(scheme), 1);
      const uint64_t allocations = AllocationCount() - before;
      SCOPED_TRACE(::testing::Message() << scheme << ", round " << round);
      // Once both schemes were loaded, nothing: the categories' colours and
      // names go where the last scheme's were.
      if (round > 0) {
        EXPECT_EQ(allocations, 0u);
      }
      AllocationsOfQuery(m_table, w.Get(), scheme[0] == 'N' ? 0x000E0001u : 0x000D0001u);
    }
  }
}

TEST_F(ColorTableTest, MoreHostCategoriesThanAreKeptAreConvertedWithoutAllocating) {
  // One more category than the table keeps names for, in turn: every query
  // converts its name again, into the storage of the name it replaces.
  const int kCategories = NumberedCategories::kMost;
  ASSERT_GT(kCategories, KeptNames::kKept);
  const NumberedCategories onDemand(kCategories, 0x00100000);
  m_table->SetOnDemandTable(onDemand.Table());
  std::vector<UniqueBstr> names;
  for (int i = 1; i <= kCategories; ++i) {
    names.push_back(MakeBstr(NumberedCategories::Name(i)));
  }
  for (int round = 0; round < 3; ++round) {
    for (int i = 1; i <= kCategories; ++i) {
      const uint64_t allocations = AllocationsOfQuery(m_table, names[i - 1].Get(),
                                                      onDemand.ColourOf(i));
      if (round > 0) {
        EXPECT_EQ(allocations, 0u) << NumberedCategories::Name(i) << ", round " << round;
      }
    }
  }
}

}  // namespace
