// The sweep's own machinery: if it could not fail an allocation, or could not
// see an exception reach the caller, every sweep built on it would pass
// without testing anything.
#ifndef _WIN32

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "tests/support/allocation_hooks.h"
#include "tests/reliability/allocation_sweep.h"

namespace reliability {
namespace {

TEST(AllocationFailure, FailsExactlyTheArmedAllocationInEveryForm) {
  ArmAllocationFailure(3);
  std::unique_ptr<int> first(new int(1));
  std::unique_ptr<int[]> second(new int[4]);
  void* third = ::operator new(16, std::nothrow);
  std::unique_ptr<int> fourth(new int(4));
  DisarmAllocationFailure();
  EXPECT_TRUE(AllocationFailureInjected());
  EXPECT_EQ(third, nullptr) << "the third allocation should have failed";
  EXPECT_NE(fourth, nullptr) << "only one allocation fails";
  EXPECT_EQ(AllocationsSinceArmed(), 4);

  ArmAllocationFailure(1);
  EXPECT_THROW({ std::vector<int> v(8); }, std::bad_alloc);
  ArmAllocationFailure(1);
  EXPECT_THROW({ delete[] new int[2]; }, std::bad_alloc);
  DisarmAllocationFailure();
}

TEST(AllocationFailure, SuspendedAllocationsAreNeitherCountedNorFailed) {
  ArmAllocationFailure(1);
  {
    AllocationFailureSuspended suspended;
    std::unique_ptr<int> own(new int(1));
    EXPECT_NE(own, nullptr);
  }
  const bool injectedWhileSuspended = AllocationFailureInjected();
  void* counted = ::operator new(8, std::nothrow);
  DisarmAllocationFailure();
  EXPECT_FALSE(injectedWhileSuspended);
  EXPECT_EQ(counted, nullptr);
}

// Three allocations, of which the second lets std::bad_alloc escape, as a
// method without a boundary would.
int LeakyMethod() {
  std::unique_ptr<int> a(new int(1));
  std::unique_ptr<int> b(new int(2));
  std::unique_ptr<int> c(new int(3));
  return *a + *b + *c;
}

TEST(AllocationSweep, ReportsAnExceptionThatReachesTheCaller) {
  SweepScenario scenario;
  scenario.setUp = [] {};
  scenario.run = [] { LeakyMethod(); };
  scenario.verify = [] {};
  scenario.tearDown = [] {};
  EXPECT_NONFATAL_FAILURE(SweepAllocationFailures("leaky method", scenario),
                          "an exception reached the caller");
}

TEST(AllocationSweep, InjectsOnceIntoEveryAllocationOfAGuardedCall) {
  int answered = 0;
  int failed = 0;
  SweepScenario scenario;
  scenario.setUp = [] {};
  scenario.run = [&] {
    try {
      LeakyMethod();
      ++answered;
    } catch (const std::bad_alloc&) {
      ++failed;
    }
  };
  scenario.verify = [] { EXPECT_EQ(LeakyMethod(), 6); };
  scenario.tearDown = [] {};
  const SweepCounts counts = SweepAllocationFailures("guarded call", scenario);
  EXPECT_EQ(counts.injected, 3);
  EXPECT_EQ(counts.allocations, 3);
  EXPECT_EQ(failed, 3);
  EXPECT_EQ(answered, 1);
}

}  // namespace
}  // namespace reliability

#endif  // _WIN32
