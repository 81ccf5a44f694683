/*
 * Drives a bare counted object through NPComRoot's AddRef and ReleaseObject and compares the
 * returned count, the module lock count and a flag set by the destructor. ReleaseObject's second
 * argument is the address of a singleton pointer, or null where there is none; the last two tests
 * check when that pointer is cleared.
 */
#include <gtest/gtest.h>

#include "connector/com/np_com_root.h"
#include "tests/support/module_lock_test.h"

namespace {

// A host-facing object reduced to its count, with a witness of its destruction.
class CountedObject : public NPComRoot {
 public:
  explicit CountedObject(bool* destroyed) : m_destroyed(destroyed) {}
  ~CountedObject() override { *m_destroyed = true; }

 private:
  bool* m_destroyed;
};

using NPComRootTest = ModuleTest;

TEST_F(NPComRootTest, ModuleCountMovesOnlyAtTheEndsOfAnObjectsLife) {
  bool destroyed = false;
  auto* object = new CountedObject(&destroyed);
  EXPECT_EQ(ModuleLockCount(), 0) << "a fresh object must not count yet";

  EXPECT_EQ(object->NPComRoot::AddRef(), 1u);
  EXPECT_EQ(ModuleLockCount(), 1);
  EXPECT_EQ(object->NPComRoot::AddRef(), 2u);
  EXPECT_EQ(ModuleLockCount(), 1);
  EXPECT_EQ(ReleaseObject<CountedObject>(object, nullptr), 1u);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(ModuleLockCount(), 1);
  // This release deletes the object and gives back its module unit, so `object` dangles from here
  // on.
  EXPECT_EQ(ReleaseObject<CountedObject>(object, nullptr), 0u);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(ModuleLockCount(), 0);
}

TEST_F(NPComRootTest, LastReleaseClearsTheSingletonPointerWhateverItHolds) {
  bool destroyed = false;
  auto* object = new CountedObject(&destroyed);
  object->NPComRoot::AddRef();
  // The pointer is cleared without being compared with the object.
  CountedObject other(&destroyed);
  // `other` was never AddRef'd, so it holds no module unit. Its destructor writes `destroyed` too,
  // but not before the checks below have run.
  CountedObject* live = &other;
  EXPECT_EQ(ReleaseObject(object, &live), 0u);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(live, nullptr);
}

TEST_F(NPComRootTest, NonLastReleaseKeepsTheSingletonPointer) {
  bool destroyed = false;
  auto* object = new CountedObject(&destroyed);
  object->NPComRoot::AddRef();
  object->NPComRoot::AddRef();
  CountedObject* live = object;
  EXPECT_EQ(ReleaseObject(object, &live), 1u);
  EXPECT_EQ(live, object);
  EXPECT_EQ(ReleaseObject(object, &live), 0u);
  EXPECT_EQ(live, nullptr);
}

}  // namespace
