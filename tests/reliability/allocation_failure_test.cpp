// The sweep's own machinery: if it could not fail an allocation, or could not
// see a scenario that tests nothing, every sweep built on it would pass
// without testing anything.
#ifndef _WIN32

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "connector/base/heap_memory.h"
#include "connector/base/platform.h"
#include "tests/reliability/allocation_sweep.h"
#include "tests/support/allocation_hooks.h"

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

TEST(AllocationFailure, MemoryExhaustedFailsEveryAllocationFromTheArmedOneOn) {
  ArmAllocationFailure(2, AllocationFailureMode::kFromThenOn);
  void* blocks[4];
  for (void*& block : blocks) {
    block = Allocate();
  }
  {
    // The test's own allocations are not the exhausted memory's.
    AllocationFailureSuspended suspended;
    void* own = Allocate();
    EXPECT_NE(own, nullptr);
    FreeMemory(own);
  }
  void* after = Allocate();
  DisarmAllocationFailure();
  void* disarmed = Allocate();
  EXPECT_TRUE(AllocationFailureInjected());
  EXPECT_NE(blocks[0], nullptr);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(blocks[i], nullptr) << "allocation " << i + 1 << " should have failed";
  }
  EXPECT_EQ(after, nullptr);
  EXPECT_NE(disarmed, nullptr) << "disarmed, memory is there again";
  EXPECT_EQ(AllocationsSinceArmed(), 5);
  for (void* block : {blocks[0], disarmed}) {
    FreeMemory(block);
  }

  // Armed again in the single way, the exhaustion is over.
  ArmAllocationFailure(1);
  void* first = Allocate();
  void* second = Allocate();
  DisarmAllocationFailure();
  EXPECT_EQ(first, nullptr);
  EXPECT_NE(second, nullptr);
  FreeMemory(second);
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

// An allocation that, when it fails, is asked for once more.
HRESULT AllocationWithARetry() {
  void* block = Allocate();
  if (block == nullptr) {
    block = Allocate();
  }
  FreeMemory(block);
  return block != nullptr ? S_OK : E_OUTOFMEMORY;
}

TEST(AllocationSweep, InjectsIntoEveryAllocationOfACallInBothWays) {
  int answered = 0;
  int failed = 0;
  SweepScenario scenario;
  scenario.setUp = [] {};
  scenario.run = [&] { ++(ThreeAllocations() == S_OK ? answered : failed); };
  scenario.verify = [] { EXPECT_EQ(ThreeAllocations(), S_OK); };
  scenario.tearDown = [] {};
  const SweepCounts counts = SweepAllocationFailures("three allocations", scenario);
  // Each of the three fails in each way, and the completed runs answer.
  EXPECT_EQ(counts.injected, 6);
  EXPECT_EQ(counts.allocations, 3);
  EXPECT_EQ(failed, 6);
  EXPECT_EQ(answered, 2);
}

TEST(AllocationSweep, MemoryThatStaysExhaustedDefeatsARetry) {
  int failed = 0;
  SweepScenario scenario;
  scenario.setUp = [] {};
  scenario.run = [&] { failed += AllocationWithARetry() == S_OK ? 0 : 1; };
  scenario.verify = [] { EXPECT_EQ(AllocationWithARetry(), S_OK); };
  scenario.tearDown = [] {};
  const SweepCounts counts = SweepAllocationFailures("an allocation with a retry", scenario);
  EXPECT_EQ(counts.injected, 2);
  EXPECT_EQ(failed, 1) << "only the exhausted memory's run fails: a single failure is retried";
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
