#include "tests/support/failing_allocation.h"

#include <atomic>
#include <new>

namespace {

// 0: no failure armed. Otherwise the count of nothrow allocations until the
// one that fails.
std::atomic<int> g_countdown{0};
std::atomic<int> g_requests{0};
std::atomic<bool> g_armed{false};

}  // namespace

ScopedAllocationFailure::ScopedAllocationFailure(int nth) noexcept {
  g_requests = 0;
  g_countdown = nth;
  g_armed = true;
}

ScopedAllocationFailure::~ScopedAllocationFailure() {
  g_armed = false;
  g_countdown = 0;
}

int ScopedAllocationFailure::Requests() const noexcept { return g_requests; }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_armed) {
    ++g_requests;
    if (--g_countdown == 0) return nullptr;
  }
  try {
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}
