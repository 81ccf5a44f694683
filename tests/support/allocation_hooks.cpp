#include "tests/support/allocation_hooks.h"

#include <atomic>
#include <cstdlib>
#include <new>

#ifdef _WIN32
#include <malloc.h>
#endif

namespace {

std::atomic<uint64_t> s_total{0};
// An armed failure: the number of the allocation of its kind that fails,
// counted from the last Arm; 0 only counts.
std::atomic<bool> s_armed{false};
std::atomic<bool> s_nothrowOnly{false};
std::atomic<long> s_failAt{0};
std::atomic<long> s_counted{0};
std::atomic<bool> s_injected{false};
thread_local int t_suspended = 0;

// Counts one allocation; true when it is the one to fail.
bool TakeFailure(bool nothrow) noexcept {
  s_total.fetch_add(1, std::memory_order_relaxed);
  if (t_suspended != 0 || !s_armed.load() || (s_nothrowOnly.load() && !nothrow)) {
    return false;
  }
  const long number = ++s_counted;
  if (number == s_failAt.load()) {
    s_injected = true;
    return true;
  }
  return false;
}

void* Allocate(std::size_t size, bool nothrow) noexcept {
  if (TakeFailure(nothrow)) {
    return nullptr;
  }
  // malloc(0) may answer null; operator new must not.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment, bool nothrow) noexcept {
  if (TakeFailure(nothrow)) {
    return nullptr;
  }
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
#ifdef _WIN32
  return _aligned_malloc(rounded, align);
#else
  return std::aligned_alloc(align, rounded);
#endif
}

void FreeAligned(void* block) noexcept {
#ifdef _WIN32
  _aligned_free(block);
#else
  std::free(block);
#endif
}

}  // namespace

uint64_t AllocationCount() noexcept {
  return s_total.load(std::memory_order_relaxed);
}

void ArmAllocationFailure(long n, AllocationKind kind) noexcept {
  s_armed = false;
  s_counted = 0;
  s_injected = false;
  s_failAt = n;
  s_nothrowOnly = kind == AllocationKind::kNothrow;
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

// The replaced global allocation functions. The sanitizers still see every
// block, since they intercept malloc and free underneath.

void* operator new(std::size_t size) {
  void* block = Allocate(size, false);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, true);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size, true);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
  void* block = AllocateAligned(size, alignment, false);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
  return operator new(size, alignment);
}

void* operator new(std::size_t size, std::align_val_t alignment,
                   const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment, true);
}

void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment, true);
}

void operator delete(void* block) noexcept {
  std::free(block);
}

void operator delete[](void* block) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
  std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept {
  FreeAligned(block);
}

void operator delete[](void* block, std::align_val_t) noexcept {
  FreeAligned(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  FreeAligned(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  FreeAligned(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  FreeAligned(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  FreeAligned(block);
}

