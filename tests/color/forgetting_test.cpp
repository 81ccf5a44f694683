// What a colour table remembers of earlier queries (the current category, the
// map found for a name, that a name is in neither map) never outlives the
// map it stands for. The table reuses a map's storage for the next category
// it builds, so a map that is let go comes straight back at the same address
// holding another category: a remembered pointer that was not forgotten
// would answer that category's colours.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "color_table_fixture.h"
#include "tests/support/allocation_hooks.h"

namespace {

const NCAColorIndex kIndex1 = static_cast<NCAColorIndex>(1);

// "P" preloaded, "C1" to "C8" on demand, each with index 1 only; every
// category has a colour of its own.
struct HostTables {
  static constexpr int kOnDemand = 8;
  static constexpr COLORREF kPreloaded = 0x00200000;
  HostTables() {
    for (int i = 1; i <= kOnDemand; ++i) {
      onDemand.Add(Name(i), ColourOf(i));
    }
  }
  static COLORREF ColourOf(int category) { return 0x00100000u + static_cast<COLORREF>(category); }
  static const char* Name(int category) {
    static const char* const kNames[kOnDemand] = {"C1", "C2", "C3", "C4",
                                                 "C5", "C6", "C7", "C8"};
    return kNames[category - 1];
  }

  HostTable onDemand;
  HostTable preload{"P", kPreloaded};
};

class ForgettingTest : public ColorTableTest {
 protected:
  void SetUp() override {
    ColorTableTest::SetUp();
    m_table->SetPreloadTable(m_host.preload.Table());
    m_table->SetOnDemandTable(m_host.onDemand.Table());
    ASSERT_EQ(m_table->Initialize(), 1);
  }
  COLORREF Query(int category) { return ColorOf(HostTables::Name(category), 1); }
  // Every category answers its own colour, twice over, in an order that
  // switches at every query.
  void ExpectEveryCategoryAnswers() {
    for (int round = 0; round < 2; ++round) {
      for (int i = 1; i <= HostTables::kOnDemand; ++i) {
        EXPECT_EQ(Query(i), HostTables::ColourOf(i)) << HostTables::Name(i) << ", round " << round;
        EXPECT_EQ(ColorOf("P", 1), HostTables::kPreloaded) << "after " << HostTables::Name(i);
      }
    }
  }

  HostTables m_host;
};

TEST_F(ForgettingTest, ACategoryEvictedWhileCurrentIsNotAnsweredFromItsReusedMap) {
  for (int i = 1; i <= 6; ++i) {
    ASSERT_EQ(Query(i), HostTables::ColourOf(i));
  }
  ASSERT_EQ(Query(1), HostTables::ColourOf(1));  // current, and remembered for its name
  // C7 evicts C1 and is built into C1's map; then C8 evicts C2 into C7's old one.
  EXPECT_EQ(Query(7), HostTables::ColourOf(7));
  EXPECT_EQ(Query(1), HostTables::ColourOf(1)) << "C1 answered from the map that holds C7 now";
  EXPECT_EQ(Query(8), HostTables::ColourOf(8));
  EXPECT_EQ(Query(2), HostTables::ColourOf(2));
  ExpectEveryCategoryAnswers();
}

TEST_F(ForgettingTest, AReloadForgetsEveryMapEvenWhenItsStorageIsBuiltAgain) {
  const struct {
    const char* how;
    std::function<void(IColorTable*)> reload;
  } kReloads[] = {
      {"Initialize", [](IColorTable* table) { EXPECT_EQ(table->Initialize(), 1); }},
      {"another scheme and back",
       [](IColorTable* table) {
         EXPECT_EQ(table->SetScheme("Other"), 0);
         EXPECT_EQ(table->SetScheme("Normal"), 1);
       }},
      {"TrimCache(0)", [](IColorTable* table) { EXPECT_EQ(table->TrimCache(0), 0); }},
  };
  for (const auto& row : kReloads) {
    SCOPED_TRACE(row.how);
    // C1 is current, C2 remembered; the last map cleared (C2's) is the first
    // one built again, for P.
    ASSERT_EQ(ColorOf("P", 1), HostTables::kPreloaded);
    ASSERT_EQ(Query(2), HostTables::ColourOf(2));
    ASSERT_EQ(Query(1), HostTables::ColourOf(1));
    row.reload(m_table);
    EXPECT_EQ(Query(1), HostTables::ColourOf(1));
    EXPECT_EQ(Query(2), HostTables::ColourOf(2)) << "C2 answered from the map rebuilt for P";
    ExpectEveryCategoryAnswers();
  }
}

TEST_F(ForgettingTest, ANameFoundInNeitherMapIsFoundOnceItIsBuilt) {
  // Known absent from both maps, twice, then built on demand.
  EXPECT_EQ(ColorOf("Late", 1), kNoColor);
  EXPECT_EQ(ColorOf("Late", 1), kNoColor);
  HostTable onDemand;
  for (int i = 1; i <= HostTables::kOnDemand; ++i) {
    onDemand.Add(HostTables::Name(i), HostTables::ColourOf(i));
  }
  onDemand.Add("Late", 0x00300000);
  m_table->SetOnDemandTable(onDemand.Table());
  EXPECT_EQ(ColorOf("Late", 1), 0x00300000u);
  ExpectEveryCategoryAnswers();
  EXPECT_EQ(ColorOf("Late", 1), 0x00300000u) << "evicted by the others, then built again";
}

TEST_F(ForgettingTest, TrimCacheWithACountOfTwoToThe31AndAboveRemovesNothing) {
  for (int i = 1; i <= 6; ++i) {
    ASSERT_EQ(Query(i), HostTables::ColourOf(i));
  }
  // Taken as signed, each of these would be below the limit.
  for (unsigned int count : {0x80000000u, 0x80000004u, 0xFFFFFFFBu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(m_table->TrimCache(count), 0);
    EXPECT_EQ(m_table->GetCacheLimit(), 5u);
  }
  // Still all six cached: querying them builds nothing and allocates nothing.
  for (int i = 1; i <= 6; ++i) {
    const UniqueBstr name = MakeBstr(HostTables::Name(i));
    COLORREF color = kNoColor;
    const uint64_t before = AllocationCount();
    EXPECT_EQ(m_table->GetColor(name.Get(), kIndex1, &color), 1);
    EXPECT_EQ(AllocationCount() - before, 0u) << HostTables::Name(i) << " was built again";
    EXPECT_EQ(color, HostTables::ColourOf(i));
  }
}

TEST_F(ForgettingTest, ACacheThatThrashesRebuildsWithoutAllocating) {
  // Eight categories in turn through a cache of six: every query evicts one
  // category and builds another into its storage.
  std::vector<UniqueBstr> names;
  for (int i = 1; i <= HostTables::kOnDemand; ++i) {
    names.push_back(MakeBstr(HostTables::Name(i)));
  }
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < HostTables::kOnDemand; ++i) {
      COLORREF color = kNoColor;
      const uint64_t before = AllocationCount();
      EXPECT_EQ(m_table->GetColor(names[i].Get(), kIndex1, &color), 1);
      const uint64_t allocations = AllocationCount() - before;
      EXPECT_EQ(color, HostTables::ColourOf(i + 1));
      if (round > 0) {
        EXPECT_EQ(allocations, 0u) << "C" << i + 1 << ", round " << round;
      }
    }
  }
}

TEST_F(ForgettingTest, GetColorWithoutAPlaceForTheColourAnswers0) {
  // The current category, a switch, an on-demand build, and the fallback.
  ASSERT_EQ(Query(1), HostTables::ColourOf(1));
  const struct {
    const char* category;
    int index;
  } kQueries[] = {{"C1", 1}, {"P", 1}, {"C3", 1}, {"Unknown", 1}, {"", 1}, {"P", 7}};
  for (const auto& query : kQueries) {
    SCOPED_TRACE(query.category);
    const UniqueBstr name = MakeBstr(query.category);
    EXPECT_EQ(m_table->GetColor(name.Get(), static_cast<NCAColorIndex>(query.index), nullptr), 0);
  }
  ExpectEveryCategoryAnswers();
}

}  // namespace
