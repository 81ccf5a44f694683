// Allocation-failure injection for the reliability program. The program
// replaces the global operator new and delete (every form, the nothrow ones
// included), so that every allocation of the process passes one counter: the
// library's objects and containers, the narrow strings' storage and the
// platform layer's BSTRs all come from operator new. Armed with n, the n-th
// allocation from then on fails once: the throwing forms raise
// std::bad_alloc, the nothrow forms answer null. Later allocations succeed
// again, so that a sweep sees how the code comes back from one failure.
#pragma once

namespace reliability {

// The n-th allocation from now fails (n >= 1); 0 disarms.
void ArmAllocationFailure(long n) noexcept;
void DisarmAllocationFailure() noexcept;
// Whether the armed failure has been injected since the last Arm.
bool AllocationFailureInjected() noexcept;
// Allocations counted since the last Arm (the failed one included).
long AllocationsSinceArmed() noexcept;

// While one lives, the thread's allocations are neither counted nor failed:
// a test's own set-up and checks must not take the failure meant for the
// code under test.
class AllocationFailureSuspended {
 public:
  AllocationFailureSuspended() noexcept;
  ~AllocationFailureSuspended();
  AllocationFailureSuspended(const AllocationFailureSuspended&) = delete;
  AllocationFailureSuspended& operator=(const AllocationFailureSuspended&) = delete;
};

}  // namespace reliability
