// The test programs' own global operator new and delete (every form, the
// nothrow and aligned ones included), so that every allocation of the process
// passes one counter: the library's objects and containers, the narrow
// strings' storage and, in the native build, the platform layer's BSTRs.
// Through it a test counts allocations, or makes one of them fail.
//
// Armed with n, the n-th allocation from then on fails once: the throwing
// forms raise std::bad_alloc, the nothrow forms answer null. Later
// allocations succeed again, so a test sees how the code comes back from one
// failure.
#pragma once

#include <cstdint>

// Every allocation made so far by the program, failed ones included.
uint64_t AllocationCount() noexcept;

// Which allocations an armed failure counts.
enum class AllocationKind {
  kAny,      // every allocation
  kNothrow,  // only the nothrow forms, where the narrow strings take their storage
};

// The n-th allocation of the kind from now fails (n >= 1); 0 only counts.
void ArmAllocationFailure(long n, AllocationKind kind = AllocationKind::kAny) noexcept;
void DisarmAllocationFailure() noexcept;
// Whether the armed failure has been injected since the last Arm.
bool AllocationFailureInjected() noexcept;
// Allocations of the armed kind counted since the last Arm (the failed one
// included).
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

// Fails the nth nothrow allocation while it lives (1: the next; 0: none, the
// requests are only counted).
class ScopedAllocationFailure {
 public:
  explicit ScopedAllocationFailure(int nth) noexcept {
    ArmAllocationFailure(nth, AllocationKind::kNothrow);
  }
  ~ScopedAllocationFailure() { DisarmAllocationFailure(); }
  ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
  ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;

  // How many nothrow allocations were asked for while this was in force.
  int Requests() const noexcept { return static_cast<int>(AllocationsSinceArmed()); }
};
