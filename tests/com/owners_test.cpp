// The two owners every resource of the library, its tools and its tests is
// held by: the handle template and the counted-interface owner.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

#include "connector/base/platform.h"
#include "connector/com/owned_ref.h"
#include "connector/com/unique_handle.h"

namespace {

// Handles are small numbers; 0 is none. Every close is recorded.
std::vector<int>& Closed() {
  static std::vector<int> closed;
  return closed;
}
void RecordClose(int handle) noexcept {
  Closed().push_back(handle);
}
using TestHandle = UniqueHandle<int, RecordClose>;

// A raw pointer or handle comes in only through Adopt: a constructor from one
// would read as the AddRef-ing kind that the common smart pointers have.
static_assert(!std::is_constructible<TestHandle, int>::value, "a handle is taken in by Adopt only");

class UniqueHandleTest : public ::testing::Test {
 protected:
  void SetUp() override { Closed().clear(); }
};

TEST_F(UniqueHandleTest, EachHandleIsClosedOnceWhateverTheVerb) {
  {
    TestHandle owner = TestHandle::Adopt(7);
    EXPECT_EQ(owner.Get(), 7);
    owner = TestHandle::Adopt(8);  // closes 7, holds 8
    EXPECT_EQ(Closed(), std::vector<int>({7}));
    int* slot = owner.Put();  // closes 8 before the slot is handed out
    EXPECT_EQ(Closed(), std::vector<int>({7, 8}));
    EXPECT_EQ(*slot, 0) << "Put must hand out an empty slot";
    *slot = 9;
    EXPECT_EQ(owner.Detach(), 9);
    EXPECT_FALSE(owner) << "a detached handle is no longer held";
    owner = TestHandle::Adopt(10);
    owner.Reset();
    EXPECT_FALSE(owner) << "a reset owner still holds its handle";
    owner.Reset();
    owner = TestHandle::Adopt(11);
  }
  // 9 was given up, 10 closed once by its Reset, 11 at the end of the scope.
  EXPECT_EQ(Closed(), std::vector<int>({7, 8, 10, 11}));
}

TEST_F(UniqueHandleTest, MovingHandsTheHandleOverAndClosesWhatTheTargetHeld) {
  {
    TestHandle first = TestHandle::Adopt(1);
    TestHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get(), 1);
    TestHandle third = TestHandle::Adopt(3);
    third = std::move(second);  // closes 3
    EXPECT_EQ(Closed(), std::vector<int>({3}));
    TestHandle& same = third;
    third = std::move(same);
    EXPECT_EQ(third.Get(), 1) << "self-move must keep the handle";
  }
  EXPECT_EQ(Closed(), std::vector<int>({3, 1}));
}

// An object whose Release records the count it reaches and what its owner
// held at that moment, as a destructor that reaches back into its owner would
// see it.
struct Witness {
  virtual ULONG Release() {
    --count;
    seenByRelease.push_back(owner != nullptr ? owner->Get() : nullptr);
    return static_cast<ULONG>(count);
  }
  virtual ~Witness() = default;

  int count = 1;
  const OwnedRef<Witness>* owner = nullptr;
  std::vector<Witness*> seenByRelease;
};
static_assert(!std::is_constructible<OwnedRef<Witness>, Witness*>::value,
              "a reference is taken in by Adopt only");

TEST(OwnedRefTest, ResetClearsTheMemberBeforeReleasing) {
  Witness object;
  OwnedRef<Witness> owner = OwnedRef<Witness>::Adopt(&object);
  object.owner = &owner;
  owner.Reset();
  EXPECT_EQ(object.count, 0);
  ASSERT_EQ(object.seenByRelease.size(), 1u);
  EXPECT_EQ(object.seenByRelease[0], nullptr)
      << "Release saw a pointer that no longer carries a reference";
  owner.Reset();
  EXPECT_EQ(object.count, 0) << "a second Reset released again";
}

TEST(OwnedRefTest, AdoptDetachPutAndMoveMoveNoCountButTheirOwn) {
  Witness a;
  Witness b;
  {
    OwnedRef<Witness> owner = OwnedRef<Witness>::Adopt(&a);  // no AddRef
    EXPECT_EQ(owner.Detach(), &a);
    EXPECT_EQ(a.count, 1) << "Detach released";
    owner = OwnedRef<Witness>::Adopt(&a);
    Witness** slot = owner.Put();  // releases a first
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(*slot, nullptr);
    *slot = &b;
    OwnedRef<Witness> other(std::move(owner));
    EXPECT_FALSE(owner);
    EXPECT_EQ(other.Get(), &b);
    EXPECT_EQ(b.count, 1) << "a move released";
  }
  EXPECT_EQ(b.count, 0) << "the last owner's scope did not release";
  EXPECT_EQ(a.count, 0);
}

}  // namespace
