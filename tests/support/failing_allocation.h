// Makes a chosen non-throwing allocation fail. This test program replaces the
// global nothrow operator new, which the string type obtains its storage
// from; every other allocation is left alone.
#pragma once

#include <cstddef>

class ScopedAllocationFailure {
 public:
  // The nth nothrow allocation from now on (1: the next) answers null; with
  // 0 none fails, and the requests are only counted.
  explicit ScopedAllocationFailure(int nth) noexcept;
  ~ScopedAllocationFailure();
  ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
  ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;

  // How many nothrow allocations were asked for while this was in force.
  int Requests() const noexcept;
};
