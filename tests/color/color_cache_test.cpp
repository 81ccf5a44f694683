// The cache of categories built on demand: at most one more than its limit,
// the oldest leaving first, never a freed map answering, and a category built
// into an evicted one's storage without a new allocation.
#include <gtest/gtest.h>

#include <vector>

#include "color_table_fixture.h"
#include "connector/color/category_cache.h"
#include "numbered_categories.h"
#include "tests/support/allocation_hooks.h"

namespace {

const NCAColorIndex kIndex1 = static_cast<NCAColorIndex>(1);

// The limit hosts are told, and how many categories the cache holds.
const unsigned kLimit = CategoryCache::kLimit;
const int kHeld = static_cast<int>(CategoryCache::kHeld);
// One on-demand category more than the cache holds, in two generations.
const int kCategories = kHeld + 1;
static_assert(kCategories <= NumberedCategories::kMost, "the fixture names them all");

class ColorCacheTest : public ColorTableTest {
 protected:
  // Builds categories 1 to `count` from the old generation, then installs
  // the new one.
  void CacheFromOld(int count) {
    m_table->SetOnDemandTable(m_old.Table());
    for (int i = 1; i <= count; ++i) {
      ASSERT_EQ(Query(i), m_old.ColourOf(i)) << "building C" << i;
    }
    m_table->SetOnDemandTable(m_new.Table());
  }
  COLORREF Query(int category) { return ColorOf(NumberedCategories::Name(category), 1); }

  const NumberedCategories m_old{kCategories, 0x00100000};
  const NumberedCategories m_new{kCategories, 0x00200000};
};

TEST_F(ColorCacheTest, GetCacheLimitIsTheLimitHostsArePromised) {
  EXPECT_EQ(m_table->GetCacheLimit(), 5u);
  EXPECT_EQ(kLimit, 5u);
}

TEST_F(ColorCacheTest, OneCategoryMoreThanTheCacheHoldsEvictsTheOldest) {
  CacheFromOld(kCategories);
  // Queries of cached categories change nothing, in whatever order.
  EXPECT_EQ(Query(kCategories), m_old.ColourOf(kCategories));
  EXPECT_EQ(Query(2), m_old.ColourOf(2)) << "the cache holds one more than its limit";
  EXPECT_EQ(Query(1), m_new.ColourOf(1)) << "C1 should have been evicted by the last";
  // Building C1 again evicted C2, and building C2 evicts C3.
  EXPECT_EQ(Query(2), m_new.ColourOf(2));
  EXPECT_EQ(Query(3), m_new.ColourOf(3));
  EXPECT_EQ(Query(5), m_old.ColourOf(5));
  EXPECT_EQ(Query(4), m_new.ColourOf(4)) << "C3 evicted C4";
  EXPECT_EQ(Query(1), m_new.ColourOf(1));
}

TEST_F(ColorCacheTest, TrimCacheRemovesTheOldestByTheLimitAndTheCount) {
  const struct {
    int cached;
    unsigned int count;
    int firstKept;  // the categories from this one to `cached` stay
  } kCases[] = {
      {kHeld, kLimit - 3, 4},  // the limit exceeds the count by three
      {kHeld, kLimit, 1},     {kHeld, kLimit + 4, 1}, {kHeld, 0, kHeld},  // all but the newest go
      {kHeld, kLimit - 1, 2}, {2, kLimit - 3, 3},  // three to remove but only two held: all go
      {3, kLimit - 1, 2},
  };
  for (const auto& trim : kCases) {
    SCOPED_TRACE(::testing::Message() << trim.cached << " cached, TrimCache(" << trim.count << ")");
    ASSERT_EQ(m_table->Initialize(), 1);  // empties the cache
    CacheFromOld(trim.cached);
    EXPECT_EQ(m_table->TrimCache(trim.count), 0);
    EXPECT_EQ(m_table->GetCacheLimit(), kLimit);
    for (int i = trim.firstKept; i <= trim.cached; ++i) {
      EXPECT_EQ(Query(i), m_old.ColourOf(i)) << "C" << i << " should still be cached";
    }
    for (int i = 1; i < trim.firstKept && i <= trim.cached; ++i) {
      EXPECT_EQ(Query(i), m_new.ColourOf(i)) << "C" << i << " should have been trimmed";
    }
  }
}

TEST_F(ColorCacheTest, TrimCacheWithACountOfTwoToThe31AndAboveRemovesNothing) {
  CacheFromOld(kHeld);
  // Taken as signed, each of these would be below the limit.
  for (unsigned int count : {0x80000000u, 0x80000004u, 0xFFFFFFFBu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(m_table->TrimCache(count), 0);
    EXPECT_EQ(m_table->GetCacheLimit(), kLimit);
  }
  // Still all cached: querying them builds nothing and allocates nothing.
  for (int i = 1; i <= kHeld; ++i) {
    const UniqueBstr name = MakeBstr(NumberedCategories::Name(i));
    COLORREF color = kNoColor;
    const uint64_t before = AllocationCount();
    EXPECT_EQ(m_table->GetColor(name.Get(), kIndex1, &color), 1);
    EXPECT_EQ(AllocationCount() - before, 0u) << NumberedCategories::Name(i) << " was built again";
    EXPECT_EQ(color, m_old.ColourOf(i)) << NumberedCategories::Name(i) << " was built again";
  }
}

TEST_F(ColorCacheTest, ACacheThatThrashesRebuildsWithoutAllocating) {
  // One category more than the cache holds, in turn: every query evicts one
  // category and builds another into its storage.
  m_table->SetOnDemandTable(m_old.Table());
  std::vector<UniqueBstr> names;
  for (int i = 1; i <= kCategories; ++i) {
    names.push_back(MakeBstr(NumberedCategories::Name(i)));
  }
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kCategories; ++i) {
      COLORREF color = kNoColor;
      const uint64_t before = AllocationCount();
      EXPECT_EQ(m_table->GetColor(names[i].Get(), kIndex1, &color), 1);
      const uint64_t allocations = AllocationCount() - before;
      EXPECT_EQ(color, m_old.ColourOf(i + 1));
      if (round > 0) {
        EXPECT_EQ(allocations, 0u) << "C" << i + 1 << ", round " << round;
      }
    }
  }
}

TEST_F(ColorCacheTest, ACategoryTrimmedWhileCurrentIsBuiltAgain) {
  CacheFromOld(1);  // C1 is now the current category
  EXPECT_EQ(m_table->TrimCache(0), 0);
  EXPECT_EQ(Query(1), m_new.ColourOf(1)) << "the freed map of C1 answered";
}

TEST_F(ColorCacheTest, TheCurrentCategoryStaysCurrentAfterAMissingIndex) {
  CacheFromOld(1);
  EXPECT_EQ(ColorOf("C1", 2), kNoColor);
  EXPECT_EQ(Query(1), m_old.ColourOf(1)) << "a missing index must not drop the category";
}

TEST_F(ColorCacheTest, PreloadedCategoriesNeverEnterTheCache) {
  ASSERT_EQ(m_table->Initialize(), 1);  // "Dialog" from the built-in preload table
  CacheFromOld(kHeld);
  EXPECT_EQ(ColorOf("Dialog", 7), RGB(133, 131, 126));
  EXPECT_EQ(m_table->TrimCache(0), 0);
  EXPECT_EQ(ColorOf("Dialog", 7), RGB(133, 131, 126))
      << "trimming the cache dropped a preloaded category";
  EXPECT_EQ(Query(kHeld), m_old.ColourOf(kHeld));
  EXPECT_EQ(Query(1), m_new.ColourOf(1));
}

}  // namespace
