#include "tests/support/allocation_hooks.h"

#include <atomic>

#include "connector/base/heap_memory.h"
#include "connector/base/platform.h"

namespace {

std::atomic<uint64_t> s_total{0};
// An armed failure: the number of the allocation that fails, counted from
// the last Arm; 0 only counts. While s_exhausted, every later one fails too.
std::atomic<bool> s_armed{false};
std::atomic<long> s_failAt{0};
std::atomic<bool> s_exhausted{false};
std::atomic<long> s_counted{0};
std::atomic<bool> s_injected{false};
thread_local int t_suspended = 0;

// Counts one allocation; true when it is the one to fail.
bool TakeFailure() noexcept {
  s_total.fetch_add(1, std::memory_order_relaxed);
  if (t_suspended != 0 || !s_armed.load()) {
    return false;
  }
  const long number = ++s_counted;
  const long failAt = s_failAt.load();
  if (number == failAt || (s_exhausted.load() && failAt != 0 && number > failAt)) {
    s_injected = true;
    return true;
  }
  return false;
}

}  // namespace

uint64_t AllocationCount() noexcept {
  return s_total.load(std::memory_order_relaxed);
}

void ArmAllocationFailure(long n, AllocationFailureMode mode) noexcept {
  s_armed = false;
  s_counted = 0;
  s_injected = false;
  s_failAt = n;
  s_exhausted = mode == AllocationFailureMode::kFromThenOn;
  s_armed = true;
}

void DisarmAllocationFailure() noexcept {
  s_armed = false;
}

bool AllocationFailureInjected() noexcept {
  return s_injected.load();
}

long AllocationsSinceArmed() noexcept {
  return s_counted.load();
}

AllocationFailureSuspended::AllocationFailureSuspended() noexcept {
  ++t_suspended;
}

AllocationFailureSuspended::~AllocationFailureSuspended() {
  --t_suspended;
}

// The library's allocation functions, as the library's own are, with the
// counter in front.

void* AllocateMemory(size_t bytes) noexcept {
  if (TakeFailure()) {
    return nullptr;
  }
  return HeapAlloc(GetProcessHeap(), 0, bytes == 0 ? 1 : bytes);
}

void FreeMemory(void* block) noexcept {
  if (block != nullptr) {
    HeapFree(GetProcessHeap(), 0, block);
  }
}
