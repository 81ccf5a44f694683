// Owned, the sole owner of one heap object: each verb does to the object
// what its name says, and nothing reached from an object's destruction finds
// it still held.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "connector/base/heap_memory.h"
#include "connector/base/owned.h"

namespace {

// Records, as it is destroyed, its own number and what its owner then held.
struct Tracked : HeapObject {
  Tracked(int number, std::vector<int>* log, const Owned<Tracked>** owner)
      : number(number), log(log), owner(owner) {}
  ~Tracked() {
    log->push_back(number);
    seenByDestructor = *owner != nullptr ? (*owner)->Get() : nullptr;
  }
  int number;
  std::vector<int>* log;
  const Owned<Tracked>** owner;
  static Tracked* seenByDestructor;
};
Tracked* Tracked::seenByDestructor = nullptr;

class OwnedTest : public ::testing::Test {
 protected:
  Tracked* Make(int number) { return new Tracked(number, &m_deleted, &m_owner); }
  std::vector<int> m_deleted;
  const Owned<Tracked>* m_owner = nullptr;
};

TEST_F(OwnedTest, DetachGivesTheObjectUpWithoutDeletingIt) {
  Tracked* object = Make(1);
  {
    Owned<Tracked> owner(object);
    EXPECT_EQ(owner.Get(), object);
    EXPECT_EQ(owner.Detach(), object);
    EXPECT_EQ(owner.Get(), nullptr);
    EXPECT_EQ(owner.Detach(), nullptr) << "nothing is held after a Detach";
  }
  EXPECT_TRUE(m_deleted.empty()) << "the owner deleted what it gave up";
  delete object;
  EXPECT_EQ(m_deleted, std::vector<int>({1}));
}

TEST_F(OwnedTest, ResetEmptiesTheOwnerBeforeDeletingTheObjectItHeld) {
  Owned<Tracked> owner(Make(1));
  m_owner = &owner;
  Tracked* second = Make(2);
  owner.Reset(second);
  EXPECT_EQ(m_deleted, std::vector<int>({1}));
  EXPECT_EQ(Tracked::seenByDestructor, second) << "the old object saw itself still held";
  owner.Reset();
  EXPECT_EQ(m_deleted, std::vector<int>({1, 2}));
  EXPECT_EQ(Tracked::seenByDestructor, nullptr);
  m_owner = nullptr;
}

TEST_F(OwnedTest, AMoveHandsTheObjectOnAndItIsDeletedOnce) {
  {
    Owned<Tracked> first(Make(1));
    Owned<Tracked> second(std::move(first));
    EXPECT_EQ(first.Get(), nullptr);
    Owned<Tracked> third(Make(3));
    third = std::move(second);  // deletes 3
    EXPECT_EQ(m_deleted, std::vector<int>({3}));
    Owned<Tracked>& same = third;
    third = std::move(same);
    EXPECT_NE(third.Get(), nullptr) << "a move into itself let the object go";
  }
  EXPECT_EQ(m_deleted, std::vector<int>({3, 1}));
}

}  // namespace
