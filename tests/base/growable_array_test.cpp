// GrowableArray's own promises, which its callers lean on without showing
// them: an item taken out is destroyed, an item of the array's own may be
// added to it while it grows, and a failure to get room leaves it as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "connector/base/growable_array.h"
#include "tests/support/allocation_hooks.h"

namespace {

// An item that counts how many of it are alive, and whose destruction
// spoils its value, so that an item read after it was destroyed (or after
// its block was freed) shows.
struct Counted {
  static int s_alive;
  int value;

  explicit Counted(int v) noexcept : value(v) { ++s_alive; }
  Counted(const Counted& other) noexcept : value(other.value) { ++s_alive; }
  Counted(Counted&& other) noexcept : value(other.value) { ++s_alive; }
  Counted& operator=(const Counted& other) noexcept = default;
  Counted& operator=(Counted&& other) noexcept = default;
  ~Counted() {
    value = -1;
    --s_alive;
  }
};
int Counted::s_alive = 0;

typedef GrowableArray<Counted> Array;

std::string ValuesOf(const Array& array) {
  std::string values;
  for (const Counted& item : array) {
    values += (values.empty() ? "" : ",") + std::to_string(item.value);
  }
  return values;
}

// Appends 1 .. count.
void AppendUpTo(Array& array, int count) {
  for (int value = 1; value <= count; ++value) {
    ASSERT_EQ(array.Append(Counted(value)), S_OK);
  }
}

class GrowableArrayTest : public ::testing::Test {
 protected:
  void SetUp() override { Counted::s_alive = 0; }
  void TearDown() override { EXPECT_EQ(Counted::s_alive, 0) << "items left undestroyed"; }
};

TEST_F(GrowableArrayTest, RemoveDestroysTheItemItTakesOut) {
  const struct {
    size_t position;
    const char* left;
  } kCases[] = {{0, "2,3"}, {1, "1,3"}, {2, "1,2"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE("position " + std::to_string(c.position));
    Array array;
    AppendUpTo(array, 3);
    array.Remove(c.position);
    EXPECT_EQ(ValuesOf(array), c.left);
    EXPECT_EQ(Counted::s_alive, 2) << "the vacated last place still holds a live item";
  }
  {
    Array array;
    AppendUpTo(array, 1);
    array.Remove(0);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(Counted::s_alive, 0);
  }
}

// Four items fill the array's first block, so each of these adds an item of
// the array's own while the items move to a bigger block.
TEST_F(GrowableArrayTest, AnItemOfItsOwnIsAddedWhileItGrows) {
  const struct {
    const char* what;
    std::function<HRESULT(Array&)> add;
    const char* values;
  } kCases[] = {
      {"Append of the first", [](Array& a) { return a.Append(a[0]); }, "1,2,3,4,1"},
      {"Append of the last", [](Array& a) { return a.Append(a[3]); }, "1,2,3,4,4"},
      {"Insert of the last at the front", [](Array& a) { return a.Insert(0, a[3]); }, "4,1,2,3,4"},
      {"Insert of the first in the middle", [](Array& a) { return a.Insert(2, a[0]); },
       "1,2,1,3,4"},
      {"Insert of the last at the end", [](Array& a) { return a.Insert(4, a[3]); }, "1,2,3,4,4"},
      {"Fill with one of its own", [](Array& a) { return a.Fill(5, a[2]); }, "3,3,3,3,3"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Array array;
    AppendUpTo(array, 4);
    const Counted* block = array.begin();
    EXPECT_EQ(c.add(array), S_OK);
    EXPECT_NE(array.begin(), block) << "the array did not grow, so nothing was tested";
    EXPECT_EQ(ValuesOf(array), c.values);
    EXPECT_EQ(Counted::s_alive, 5);
  }
}

// Every operation that needs a bigger block, with memory exhausted: each
// answers E_OUTOFMEMORY and leaves the items, their number and their block
// as they were.
TEST_F(GrowableArrayTest, WithoutRoomEveryOperationLeavesItUnchanged) {
  const Counted more[] = {Counted(7), Counted(8)};
  const int kMore = 2;
  const struct {
    const char* what;
    std::function<HRESULT(Array&)> grow;
  } kCases[] = {
      {"Append", [](Array& a) { return a.Append(Counted(9)); }},
      {"Append of its own", [](Array& a) { return a.Append(a[0]); }},
      {"Insert at the front", [](Array& a) { return a.Insert(0, Counted(9)); }},
      {"Insert of its own", [](Array& a) { return a.Insert(1, a[3]); }},
      {"Reserve", [](Array& a) { return a.Reserve(5); }},
      {"AppendAll", [&](Array& a) { return a.AppendAll(more, 2); }},
      {"Fill", [](Array& a) { return a.Fill(5, Counted(9)); }},
      {"Fill with its own", [](Array& a) { return a.Fill(6, a[2]); }},
      {"AppendAll of more than memory holds",
       [&](Array& a) { return a.AppendAll(more, static_cast<size_t>(-1)); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Array array;
    AppendUpTo(array, 4);
    const Counted* block = array.begin();
    HRESULT result;
    {
      const ScopedAllocationFailure exhausted(1, AllocationFailureMode::kFromThenOn);
      result = c.grow(array);
    }
    EXPECT_EQ(result, E_OUTOFMEMORY);
    EXPECT_EQ(ValuesOf(array), "1,2,3,4");
    EXPECT_EQ(array.begin(), block);
    EXPECT_EQ(Counted::s_alive, 4 + kMore);
  }
}

}  // namespace
