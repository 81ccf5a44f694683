// A host asks for colours while it paints: the same few categories, again
// and again. Such queries make no new string and no copy of the host's text,
// and what the table remembers of earlier queries never answers for a
// category that has since been dropped, nor keeps a name from being looked
// up again.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "color_table_fixture.h"
#include "connector/color/category_cache.h"
#include "numbered_categories.h"
#include "tests/support/allocation_hooks.h"

namespace {

TEST_F(ColorTableTest, RepeatedAndAlternatingQueriesMakeNoAllocation) {
  ASSERT_EQ(m_table->Initialize(), 1);
  const UniqueBstr dialog = MakeBstr("Dialog");
  const UniqueBstr list = MakeBstr("List");
  const struct {
    BSTR category;
    int index;
    COLORREF want;
  } kQueries[] = {
      {dialog.Get(), 7, RGB(133, 131, 126)},
      {dialog.Get(), 7, RGB(133, 131, 126)},
      {dialog.Get(), 13, RGB(255, 255, 255)},
      {dialog.Get(), 1, GetSysColor(COLOR_BTNFACE)},  // a system colour
      {list.Get(), 1, RGB(157, 153, 148)},
      {dialog.Get(), 7, RGB(133, 131, 126)},
      {list.Get(), 1, RGB(157, 153, 148)},
      {dialog.Get(), 2, kNoColor},  // an index "Dialog" lacks: the fallback too
      {dialog.Get(), 104, RGB(161, 222, 255)},
  };
  // The first round builds "List" and meets every name once. Only the query
  // itself is counted: the test's own checks allocate.
  for (int round = 0; round < 3; ++round) {
    for (const auto& query : kQueries) {
      COLORREF color = kNoColor;
      const uint64_t before = AllocationCount();
      const int result = m_table->GetColor(query.category, static_cast<NCAColorIndex>(query.index),
                                           &color);
      const uint64_t allocations = AllocationCount() - before;
      SCOPED_TRACE(::testing::Message() << "round " << round << " index " << query.index);
      EXPECT_EQ(result, query.want == kNoColor ? 0 : 1);
      EXPECT_EQ(color, query.want);
      if (round > 0) {
        EXPECT_EQ(allocations, 0u);
      }
    }
  }
}

// The table guesses a host's next category from the way it found the last:
// the same again, the one before it, or the one kept after it. A host that
// moves from one way to another gets every answer right, with no allocation
// once it has met every name.
TEST_F(ColorTableTest, AHostMovingBetweenWaysOfAskingGetsEveryAnswer) {
  static_assert(6 <= CategoryCache::kHeld, "the six categories asked stay cached");
  const NumberedCategories onDemand(6, 0x00040000);
  m_table->SetOnDemandTable(onDemand.Table());
  ASSERT_EQ(m_table->Initialize(), 1);
  // In turn, the same one again, two in turn, in turn again, backwards
  // (never the name kept after the last), then in turn from the middle.
  std::vector<UniqueBstr> names;
  for (int category = 1; category <= 6; ++category) {
    names.push_back(MakeBstr(NumberedCategories::Name(category)));
  }
  const std::vector<int> kAsked = {1, 2, 3, 4, 5, 6, 1, 2, 3, 3, 3, 3, 5, 2, 5, 2, 5,
                                   6, 1, 2, 3, 6, 5, 4, 3, 2, 1, 4, 5, 6, 1, 2, 3};
  for (int round = 0; round < 2; ++round) {
    for (size_t at = 0; at < kAsked.size(); ++at) {
      const int category = kAsked[at];
      const uint64_t before = AllocationCount();
      const COLORREF color = QueryColor(m_table, names[category - 1].Get(), 1);
      const uint64_t allocations = AllocationCount() - before;
      SCOPED_TRACE(::testing::Message() << "round " << round << " query " << at);
      EXPECT_EQ(color, onDemand.ColourOf(category));
      if (round > 0) {
        EXPECT_EQ(allocations, 0u);
      }
    }
  }
}

// Categories "P" (preloaded) and "A", "B", "C3" to "C8" (on demand) under
// "Normal", each with index 1; two generations differ only in their colours,
// so a query tells whether a category was still held or built anew.
struct Generation {
  explicit Generation(DWORD base) : preload("P", base) {
    for (int i = 0; i < kOnDemand; ++i) {
      onDemand.Add(kNames[i], base + static_cast<DWORD>(i + 1));
    }
  }

  // Two more than the cache holds, so that all but "A" and "B" evict both.
  static const int kOnDemand = 8;
  static_assert(kOnDemand == CategoryCache::kHeld + 2, "A and B are evicted by the others");
  static constexpr const char* kNames[kOnDemand] = {"A", "B", "C3", "C4", "C5", "C6", "C7", "C8"};

  HostTable onDemand;
  HostTable preload;
};
constexpr const char* Generation::kNames[];

TEST_F(ColorTableTest, ACategoryDroppedWhileRememberedIsBuiltAnew) {
  const Generation old(0x00100000);
  const Generation next(0x00200000);
  const struct {
    const char* how;
    std::function<void(IColorTable*)> drop;
    bool dropsPreloaded;
  } kDrops[] = {
      {"TrimCache(0)", [](IColorTable* table) { EXPECT_EQ(table->TrimCache(0), 0); }, false},
      {"evicted by as many more as the cache holds",
       [](IColorTable* table) {
         for (int i = 2; i < Generation::kOnDemand; ++i) {
           EXPECT_NE(::ColorOf(table, Generation::kNames[i], 1), kNoColor);
         }
       },
       false},
      {"Initialize", [](IColorTable* table) { EXPECT_EQ(table->Initialize(), 1); }, true},
      {"another scheme and back",
       [](IColorTable* table) {
         EXPECT_EQ(table->SetScheme("Other"), 0);
         EXPECT_EQ(table->SetScheme("Normal"), 1);
       },
       true},
  };
  for (const auto& row : kDrops) {
    SCOPED_TRACE(row.how);
    m_table->SetPreloadTable(old.preload.Table());
    m_table->SetOnDemandTable(old.onDemand.Table());
    ASSERT_EQ(m_table->Initialize(), 1);
    // In turn, so that each is remembered with its map and its entry.
    for (int round = 0; round < 2; ++round) {
      for (const char* category : {"P", "A", "B"}) {
        ASSERT_NE(ColorOf(category, 1), kNoColor) << category;
      }
    }
    EXPECT_EQ(ColorOf("A", 1), 0x00100001u);

    // Whatever is built from now on, in the drop or after it, is new.
    m_table->SetPreloadTable(next.preload.Table());
    m_table->SetOnDemandTable(next.onDemand.Table());
    row.drop(m_table);
    EXPECT_EQ(ColorOf("A", 1), 0x00200001u) << "A was dropped";
    EXPECT_EQ(ColorOf("B", 1), 0x00200002u) << "B was dropped";
    EXPECT_EQ(ColorOf("P", 1), row.dropsPreloaded ? 0x00200000u : 0x00100000u);
    EXPECT_EQ(ColorOf("A", 1), 0x00200001u);
  }
}

TEST_F(ColorTableTest, ACategoryNotFoundIsLookedUpAgainAtTheNextQuery) {
  ASSERT_EQ(m_table->Initialize(), 1);
  for (int query = 0; query < 3; ++query) {
    EXPECT_EQ(ColorOf("Later", 1), kNoColor);
    EXPECT_EQ(ColorOf("List", 1), RGB(157, 153, 148));
  }
  const HostTable onDemand("Later", 0x00030201);
  m_table->SetOnDemandTable(onDemand.Table());
  EXPECT_EQ(ColorOf("Later", 1), 0x00030201u);
}

}  // namespace
