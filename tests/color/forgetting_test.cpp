// What a colour table remembers of earlier queries (the current category, the
// map found for a name, that a name is in neither map) never outlives the
// map it stands for. The table reuses a map's storage for the next category
// it builds, so a map that is let go comes straight back at the same address
// holding another category: a remembered pointer that was not forgotten
// would answer that category's colours.
#include <gtest/gtest.h>

#include <functional>

#include "color_table_fixture.h"
#include "connector/color/category_cache.h"
#include "numbered_categories.h"

namespace {

// "P" preloaded with a colour of its own, and on demand two categories more
// than the cache holds.
const int kHeld = static_cast<int>(CategoryCache::kHeld);
const int kOnDemand = kHeld + 2;
static_assert(kOnDemand <= NumberedCategories::kMost, "the fixture names them all");
const COLORREF kPreloaded = 0x00200000;

class ForgettingTest : public ColorTableTest {
 protected:
  void SetUp() override {
    ColorTableTest::SetUp();
    m_table->SetPreloadTable(m_preload.Table());
    m_table->SetOnDemandTable(m_onDemand.Table());
    ASSERT_EQ(m_table->Initialize(), 1);
  }
  COLORREF Query(int category) { return ColorOf(NumberedCategories::Name(category), 1); }
  // Every category answers its own colour, twice over, in an order that
  // switches at every query.
  void ExpectEveryCategoryAnswers() {
    for (int round = 0; round < 2; ++round) {
      for (int i = 1; i <= kOnDemand; ++i) {
        EXPECT_EQ(Query(i), m_onDemand.ColourOf(i))
            << NumberedCategories::Name(i) << ", round " << round;
        EXPECT_EQ(ColorOf("P", 1), kPreloaded) << "after " << NumberedCategories::Name(i);
      }
    }
  }

  const NumberedCategories m_onDemand{kOnDemand, 0x00100000};
  const HostTable m_preload{"P", kPreloaded};
};

TEST_F(ForgettingTest, ACategoryEvictedWhileCurrentIsNotAnsweredFromItsReusedMap) {
  for (int i = 1; i <= kHeld; ++i) {
    ASSERT_EQ(Query(i), m_onDemand.ColourOf(i));
  }
  ASSERT_EQ(Query(1), m_onDemand.ColourOf(1));  // current, and remembered for its name
  // The next evicts C1 and is built into C1's map; then the one after it
  // evicts C2 into that one's old map.
  EXPECT_EQ(Query(kHeld + 1), m_onDemand.ColourOf(kHeld + 1));
  EXPECT_EQ(Query(1), m_onDemand.ColourOf(1)) << "C1 answered from the map that holds another now";
  EXPECT_EQ(Query(kHeld + 2), m_onDemand.ColourOf(kHeld + 2));
  EXPECT_EQ(Query(2), m_onDemand.ColourOf(2));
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
    ASSERT_EQ(ColorOf("P", 1), kPreloaded);
    ASSERT_EQ(Query(2), m_onDemand.ColourOf(2));
    ASSERT_EQ(Query(1), m_onDemand.ColourOf(1));
    row.reload(m_table);
    EXPECT_EQ(Query(1), m_onDemand.ColourOf(1));
    EXPECT_EQ(Query(2), m_onDemand.ColourOf(2)) << "C2 answered from the map rebuilt for P";
    ExpectEveryCategoryAnswers();
  }
}

TEST_F(ForgettingTest, ANameFoundInNeitherMapIsFoundOnceItIsBuilt) {
  // Known absent from both maps, twice, then built on demand.
  EXPECT_EQ(ColorOf("Late", 1), kNoColor);
  EXPECT_EQ(ColorOf("Late", 1), kNoColor);
  NumberedCategories onDemand(kOnDemand, 0x00100000);
  onDemand.Add("Late", 0x00300000);
  m_table->SetOnDemandTable(onDemand.Table());
  EXPECT_EQ(ColorOf("Late", 1), 0x00300000u);
  ExpectEveryCategoryAnswers();
  EXPECT_EQ(ColorOf("Late", 1), 0x00300000u) << "evicted by the others, then built again";
}

}  // namespace
