// The sweep's own machinery: if it could not fail an allocation, or could not
// see a scenario that tests nothing, every sweep built on it would pass
// without testing anything.
#ifndef _WIN32

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "connector/base/heap_memory.h"
#include "connector/base/platform.h"
#include "tests/support/allocation_hooks.h"
#include "tests/reliability/allocation_sweep.h"

namespace reliability {
namespace {

// The library's allocation function, as the library calls it.
void* Allocate() {
  return AllocateMemory(16);
}

TEST(AllocationFailure, FailsExactlyTheArmedAllocation) {
  ArmAllocationFailure(3);
  void* blocks[4];
  for (void*& block : blocks) {
    block = Allocate();
  }
  DisarmAllocationFailure();
  EXPECT_TRUE(AllocationFailureInjected());
  EXPECT_NE(blocks[0], nullptr);
  EXPECT_NE(blocks[1], nullptr);
  EXPECT_EQ(blocks[2], nullptr) << "the third allocation should have failed";
  EXPECT_NE(blocks[3], nullptr) << "only one allocation fails";
  EXPECT_EQ(AllocationsSinceArmed(), 4);
  for (void* block : blocks) {
    FreeMemory(block);
  }
}

TEST(AllocationFailure, SuspendedAllocationsAreNeitherCountedNorFailed) {
  ArmAllocationFailure(1);
  {
    AllocationFailureSuspended suspended;
    void* own = Allocate();
    EXPECT_NE(own, nullptr);
    FreeMemory(own);
  }
  const bool injectedWhileSuspended = AllocationFailureInjected();
  void* counted = Allocate();
  DisarmAllocationFailure();
  EXPECT_FALSE(injectedWhileSuspended);
  EXPECT_EQ(counted, nullptr);
}

// Three allocations, each failure answered as a value, as the library's
// methods do; E_OUTOFMEMORY when any of them failed.
HRESULT ThreeAllocations() {
  void* blocks[3] = {Allocate(), Allocate(), Allocate()};
  const bool all = blocks[0] != nullptr && blocks[1] != nullptr && blocks[2] != nullptr;
  for (void* block : blocks) {
    FreeMemory(block);
  }
  return all ? S_OK : E_OUTOFMEMORY;
}

TEST(AllocationSweep, InjectsOnceIntoEveryAllocationOfACall) {
  int answered = 0;
  int failed = 0;
  SweepScenario scenario;
  scenario.setUp = [] {};
  scenario.run = [&] { ++(ThreeAllocations() == S_OK ? answered : failed); };
  scenario.verify = [] { EXPECT_EQ(ThreeAllocations(), S_OK); };
  scenario.tearDown = [] {};
  const SweepCounts counts = SweepAllocationFailures("three allocations", scenario);
  EXPECT_EQ(counts.injected, 3);
  EXPECT_EQ(counts.allocations, 3);
  EXPECT_EQ(failed, 3);
  EXPECT_EQ(answered, 1);
}

TEST(AllocationSweep, ReportsAScenarioThatNeverAllocates) {
  SweepScenario scenario;
  scenario.setUp = [] {};
  scenario.run = [] {};
  scenario.verify = [] {};
  scenario.tearDown = [] {};
  EXPECT_NONFATAL_FAILURE(SweepAllocationFailures("nothing", scenario), "allocates nothing");
}

}  // namespace
}  // namespace reliability

#endif  // _WIN32
