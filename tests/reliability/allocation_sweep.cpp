/*
 * Repeats a scenario, arming the failure one allocation later each round, until a run ends before
 * reaching its armed number. A round sets up, arms, runs, reads the counters, disarms, verifies
 * and tears down, and then the module's lock count must be zero. Lasting exhaustion is swept only
 * if the single failure's sweep succeeded. Faults are recorded as gtest failures.
 */
#include "tests/reliability/allocation_sweep.h"

#ifndef _WIN32

#include <gtest/gtest.h>

#include <cstdio>

#include "connector/com/module_state.h"
#include "tests/support/allocation_hooks.h"

namespace reliability {

namespace {
// Far more allocations than any scenario of this library makes: a sweep that
// gets here is looping, not sweeping.
const long kSweepLimit = 200000;

std::string ModeName(AllocationFailureMode mode, long n) {
  return mode == AllocationFailureMode::kOnce
             ? "allocation " + std::to_string(n) + " failing"
             : "every allocation failing from number " + std::to_string(n) + " on";
}

// One way of failing: fills `counts`; false when the way failed the test.
bool Sweep(const std::string& name, const SweepScenario& scenario, AllocationFailureMode mode,
           SweepCounts& counts) {
  bool completed = false;
  bool faulted = false;
  for (long n = 1; n <= kSweepLimit; ++n) {
    // The trace text is built before arming, so its own strings are not counted.
    SCOPED_TRACE(name + ": " + ModeName(mode, n));
    {
      AllocationFailureSuspended suspended;
      scenario.setUp();
    }
    ArmAllocationFailure(n, mode);
    scenario.run();
    const bool injected = AllocationFailureInjected();
    const long allocations = AllocationsSinceArmed();
    DisarmAllocationFailure();
    scenario.verify();
    scenario.tearDown();
    const LONG locks = ModuleLockCount();
    EXPECT_EQ(locks, 0) << "objects or locks left behind";
    // HasFailure covers the whole current test, so a failure recorded before the sweep also stops
    // it after one round.
    if (locks != 0 || ::testing::Test::HasFailure()) {
      faulted = true;
      break;
    }
    // With three allocations, rounds 1 to 3 inject and round 4 completes, leaving injected at 3
    // and allocations at 3.
    if (!injected) {
      counts.allocations = allocations;
      completed = true;
      break;
    }
    ++counts.injected;
  }
  if (completed) {
    EXPECT_GT(counts.allocations, 0)
        << name << ": the scenario allocates nothing, so the sweep tests nothing";
  } else if (!faulted) {
    ADD_FAILURE() << name << ": the scenario never completed";
  }
  std::printf(
      "[ sweep    ] %s, %s: %ld allocation failures injected and survived, "
      "%ld allocations in the completed run\n",
      name.c_str(), mode == AllocationFailureMode::kOnce ? "one failing" : "memory exhausted",
      counts.injected, counts.allocations);
  return completed && counts.allocations > 0;
}

}  // namespace

SweepCounts SweepAllocationFailures(const std::string& name, const SweepScenario& scenario) {
  SweepCounts once;
  SweepCounts exhausted;
  if (Sweep(name, scenario, AllocationFailureMode::kOnce, once)) {
    Sweep(name, scenario, AllocationFailureMode::kFromThenOn, exhausted);
  }
  SweepCounts counts;
  counts.injected = once.injected + exhausted.injected;
  // Not summed: both ways sweep the same calls, so three allocations give 6 injected but still 3
  // here.
  counts.allocations = once.allocations;
  ::testing::Test::RecordProperty("allocation_failures_survived",
                                  static_cast<int>(counts.injected));
  return counts;
}

}  // namespace reliability

#endif  // _WIN32
