#include "tests/reliability/allocation_failure.h"

// Native only: the Windows programs allocate through their own C runtime.
#ifndef _WIN32

#include <atomic>
#include <cstdlib>
#include <new>

namespace reliability {
namespace {

// 0 when disarmed. Otherwise the number of the allocation that fails, counted
// from the last Arm.
std::atomic<long> s_failAt{0};
std::atomic<long> s_counted{0};
std::atomic<bool> s_injected{false};
thread_local int t_suspended = 0;

// True when this allocation is the one to fail.
bool TakeFailure() noexcept {
  if (t_suspended != 0 || s_failAt.load() == 0) {
    return false;
  }
  const long number = ++s_counted;
  if (number == s_failAt.load()) {
    s_injected = true;
    return true;
  }
  return false;
}

void* Allocate(std::size_t size) noexcept {
  if (TakeFailure()) {
    return nullptr;
  }
  // malloc(0) may answer null; operator new must not.
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  if (TakeFailure()) {
    return nullptr;
  }
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
  return std::aligned_alloc(align, rounded);
}

}  // namespace

void ArmAllocationFailure(long n) noexcept {
  s_counted = 0;
  s_injected = false;
  s_failAt = n;
}

void DisarmAllocationFailure() noexcept {
  s_failAt = 0;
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

}  // namespace reliability

// The replaced global allocation functions. The sanitizers still see every
// block, since they intercept malloc and free underneath.

void* operator new(std::size_t size) {
  void* block = reliability::Allocate(size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return reliability::Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return reliability::Allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
  void* block = reliability::AllocateAligned(size, alignment);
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
  return reliability::AllocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
  return reliability::AllocateAligned(size, alignment);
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
  std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept {
  std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  std::free(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}

#endif  // _WIN32
