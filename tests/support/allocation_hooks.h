// The test programs' own AllocateMemory and FreeMemory, in place of the
// library's (connector/base/heap_memory.h), so that every allocation the
// library makes passes one counter: its objects and containers and the
// narrow strings' storage. Through it a test counts the library's
// allocations, or makes one of them fail. The blocks still come from the
// process heap, so the sanitizers see each of them.
//
// Armed with n, the n-th allocation from then on fails (answers null), in
// one of two ways:
// - once: later allocations succeed again, so a test sees how the code comes
//   back from one failure (a retry that succeeds hides nothing from it);
// - from then on: every later allocation fails too, as when memory is truly
//   exhausted, so a test sees what the code answers when it cannot get room
//   by asking again.
#pragma once

#include <cstdint>

enum class AllocationFailureMode {
  kOnce,        // the n-th allocation fails, the later ones succeed
  kFromThenOn,  // the n-th allocation and every later one fail
};

// Every allocation the library made so far, failed ones included.
uint64_t AllocationCount() noexcept;

// The n-th allocation from now fails (n >= 1), as `mode` says; 0 only counts.
void ArmAllocationFailure(long n,
                          AllocationFailureMode mode = AllocationFailureMode::kOnce) noexcept;
void DisarmAllocationFailure() noexcept;
// Whether the armed failure has been injected (at least once) since the last
// Arm.
bool AllocationFailureInjected() noexcept;
// Allocations counted since the last Arm (the failed one included).
long AllocationsSinceArmed() noexcept;

// While one lives, the thread's allocations are neither counted toward an
// armed failure nor failed: a test's own set-up and checks must not take the
// failure meant for the code under test.
class AllocationFailureSuspended {
 public:
  AllocationFailureSuspended() noexcept;
  ~AllocationFailureSuspended();
  AllocationFailureSuspended(const AllocationFailureSuspended&) = delete;
  AllocationFailureSuspended& operator=(const AllocationFailureSuspended&) = delete;
};

// Fails the nth allocation while it lives (1: the next; 0: none, the
// requests are only counted), as `mode` says.
class ScopedAllocationFailure {
 public:
  explicit ScopedAllocationFailure(
      int nth, AllocationFailureMode mode = AllocationFailureMode::kOnce) noexcept {
    ArmAllocationFailure(nth, mode);
  }
  ~ScopedAllocationFailure() { DisarmAllocationFailure(); }
  ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
  ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;

  // How many allocations were asked for while this was in force.
  int Requests() const noexcept { return static_cast<int>(AllocationsSinceArmed()); }
};
