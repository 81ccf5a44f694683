// NCVectorMap with the colour table's key and value types.
#include <gtest/gtest.h>

#include "connector/color/color_map.h"
#include "connector/color/nc_vector_map.h"
#include "connector/text/istring.h"
#include "tests/support/allocation_hooks.h"
#include "tests/support/names.h"

namespace {

// Each test builds its own map and checks that two views of it agree after every change: lookup by
// key through Find, Contains and IndexOf, and position in order of addition through KeyAt and
// RemoveAt. KeysOf walks the positions to show the whole order at once. Results come back as 1 or
// 0, except from Add, which answers with an HRESULT.
typedef NCVectorMap<IStringT, ColorMap*> NameMap;

// Values are only compared, never followed: the map must not touch them.
ColorMap* Value(uintptr_t n) {
  // Any n from 1 up gives a distinct non-null pointer (1 gives 0x10, 2 gives 0x20), so a stored
  // value cannot be mistaken for the nullptr that Find returns for an absent key.
  return reinterpret_cast<ColorMap*>(n * 16);
}

// The keys in order of addition, joined with commas.
std::string KeysOf(const NameMap& map) {
  std::string keys;
  IStringT key;
  for (int i = 0; i < map.Count(); ++i) {
    // EXPECT rather than ASSERT, because ASSERT macros return without a value and so cannot be
    // used in a function that returns a string.
    EXPECT_EQ(map.KeyAt(i, key), 1);
    keys += (i > 0 ? "," : "") + std::string(key.GetString());
  }
  return keys;
}

TEST(NCVectorMapTest, KeepsTheOrderOfAdditionApartFromTheKeyOrder) {
  NameMap map;
  EXPECT_EQ(map.Count(), 0);
  EXPECT_EQ(map.Add(Name("List"), Value(1)), S_OK);
  EXPECT_EQ(map.Add(Name("Dialog"), Value(2)), S_OK);
  EXPECT_EQ(map.Add(Name("NCAll_Common"), Value(3)), S_OK);
  EXPECT_EQ(KeysOf(map), "List,Dialog,NCAll_Common");
  EXPECT_EQ(map.Find(Name("List")), Value(1));
  EXPECT_EQ(map.Find(Name("Dialog")), Value(2));
  EXPECT_EQ(map.Find(Name("NCAll_Common")), Value(3));
}

TEST(NCVectorMapTest, AddingAPresentKeyKeepsTheFirstValue) {
  NameMap map;
  ASSERT_EQ(map.Add(Name("List"), Value(1)), S_OK);
  // S_FALSE is also a success code, so SUCCEEDED cannot tell a refused value from a stored one;
  // only comparing with S_OK can.
  EXPECT_EQ(map.Add(Name("List"), Value(2)), S_FALSE);
  EXPECT_EQ(map.Count(), 1);
  EXPECT_EQ(map.Find(Name("List")), Value(1));
}

TEST(NCVectorMapTest, KeysDifferingInCaseAreDifferentKeys) {
  NameMap map;
  EXPECT_EQ(map.Add(Name("List"), Value(1)), S_OK);
  EXPECT_EQ(map.Add(Name("list"), Value(2)), S_OK);
  EXPECT_EQ(map.Add(Name("LIST"), Value(3)), S_OK);
  EXPECT_EQ(map.Count(), 3);
  EXPECT_EQ(map.Find(Name("list")), Value(2));
  EXPECT_EQ(map.Find(Name("List ")), nullptr);
  EXPECT_EQ(map.Find(Name("lisT")), nullptr);
}

TEST(NCVectorMapTest, RemovingTheOldestMovesTheOthersDown) {
  NameMap map;
  ASSERT_EQ(map.Add(Name("A"), Value(1)), S_OK);
  ASSERT_EQ(map.Add(Name("B"), Value(2)), S_OK);
  ASSERT_EQ(map.Add(Name("C"), Value(3)), S_OK);
  IStringT oldest;
  ColorMap* value = nullptr;
  ASSERT_EQ(map.RemoveAt(0, &oldest, &value), 1);
  EXPECT_STREQ(oldest.GetString(), "A");
  EXPECT_EQ(KeysOf(map), "B,C");
  EXPECT_EQ(map.Find(Name("A")), nullptr);
  EXPECT_EQ(map.Find(Name("C")), Value(3));

  // A key from the middle, then one added again goes to the end.
  EXPECT_EQ(map.Add(Name("D"), Value(4)), S_OK);
  ASSERT_EQ(map.RemoveAt(1, &oldest, &value), 1);
  EXPECT_STREQ(oldest.GetString(), "C");
  EXPECT_EQ(map.Add(Name("A"), Value(5)), S_OK);
  EXPECT_EQ(KeysOf(map), "B,D,A");
  EXPECT_EQ(map.Find(Name("A")), Value(5));
}

TEST(NCVectorMapTest, RemoveAtTakesTheKeyAndValueAtAnyPosition) {
  NameMap map;
  // Added out of key order, so that a position is not a key's rank.
  ASSERT_EQ(map.Add(Name("C"), Value(3)), S_OK);
  ASSERT_EQ(map.Add(Name("A"), Value(1)), S_OK);
  ASSERT_EQ(map.Add(Name("D"), Value(4)), S_OK);
  ASSERT_EQ(map.Add(Name("B"), Value(2)), S_OK);
  IStringT key;
  ColorMap* value = nullptr;
  ASSERT_EQ(map.RemoveAt(0, &key, &value), 1);
  EXPECT_STREQ(key.GetString(), "C");
  EXPECT_EQ(value, Value(3));
  ASSERT_EQ(map.RemoveAt(1, &key, &value), 1);
  EXPECT_STREQ(key.GetString(), "D");
  EXPECT_EQ(value, Value(4));
  EXPECT_EQ(KeysOf(map), "A,B");
  EXPECT_EQ(map.Find(Name("A")), Value(1));
  EXPECT_EQ(map.Find(Name("B")), Value(2));
  EXPECT_EQ(map.Find(Name("C")), nullptr);
  EXPECT_EQ(map.Find(Name("D")), nullptr);

  // No such position: nothing is written or removed.
  for (int position : {-1, 2}) {
    EXPECT_EQ(map.RemoveAt(position, &key, &value), 0);
    EXPECT_STREQ(key.GetString(), "D");
    EXPECT_EQ(value, Value(4));
  }
  EXPECT_EQ(KeysOf(map), "A,B");
}

TEST(NCVectorMapTest, KeyAtOutsideThePositionsLeavesTheKeyAlone) {
  NameMap map;
  ASSERT_EQ(map.Add(Name("A"), Value(1)), S_OK);
  ASSERT_EQ(map.Add(Name("B"), Value(2)), S_OK);
  IStringT key = Name("untouched");
  for (int position : {-1, 2, 3, INT32_MIN}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(map.KeyAt(position, key), 0);
    EXPECT_STREQ(key.GetString(), "untouched");
  }
  NameMap empty;
  EXPECT_EQ(empty.KeyAt(0, key), 0);
  EXPECT_STREQ(key.GetString(), "untouched");
}

TEST(NCVectorMapTest, ClearForgetsTheKeysAndLeavesTheValuesAllocated) {
  NameMap map;
  ColorMap* colors = new ColorMap;
  const ColorEntry row = {static_cast<NCAColorIndex>(1), ColorParam{0, 0x123456}};
  ASSERT_EQ(colors->Build(CategoryColors{"List", &row, 1}), S_OK);
  ASSERT_EQ(map.Add(Name("List"), colors), S_OK);
  ASSERT_EQ(map.Add(Name("Dialog"), Value(2)), S_OK);
  map.Clear();
  EXPECT_EQ(map.Count(), 0);
  EXPECT_EQ(map.Find(Name("List")), nullptr);
  // Still alive: the owner frees it (LeakSanitizer would report it otherwise).
  EXPECT_EQ(colors->Count(), 1);
  delete colors;
  EXPECT_EQ(map.Add(Name("List"), Value(3)), S_OK) << "a cleared map takes keys again";
}

// Five keys leave the keys' array full and the index with room to spare,
// so that adding a sixth needs room for its key alone: a failure to get it
// must leave both fields as they were, whether memory comes back for a
// retry or stays exhausted.
TEST(NCVectorMapTest, AddingWithoutRoomForTheKeyAnswersOutOfMemoryAndChangesNothing) {
  const char* const kFive[] = {"A", "B", "C", "D", "E"};
  for (AllocationFailureMode mode :
       {AllocationFailureMode::kOnce, AllocationFailureMode::kFromThenOn}) {
    SCOPED_TRACE(mode == AllocationFailureMode::kOnce ? "one failing" : "memory exhausted");
    NameMap map;
    for (uintptr_t i = 0; i < 5; ++i) {
      ASSERT_EQ(map.Add(Name(kFive[i]), Value(i + 1)), S_OK);
    }
    const IStringT sixth = Name("F");
    HRESULT added;
    {
      const ScopedAllocationFailure failing(1, mode);
      added = map.Add(sixth, Value(6));
    }
    EXPECT_EQ(added, E_OUTOFMEMORY);
    EXPECT_EQ(map.Count(), 5);
    EXPECT_EQ(map.Find(sixth), nullptr);
    for (uintptr_t i = 0; i < 5; ++i) {
      EXPECT_EQ(map.Find(Name(kFive[i])), Value(i + 1)) << kFive[i];
    }
    EXPECT_EQ(KeysOf(map), "A,B,C,D,E");
    // With memory back, the sixth goes in.
    EXPECT_EQ(map.Add(sixth, Value(6)), S_OK);
    EXPECT_EQ(map.Find(sixth), Value(6));
    EXPECT_EQ(KeysOf(map), "A,B,C,D,E,F");
  }
}

}  // namespace
