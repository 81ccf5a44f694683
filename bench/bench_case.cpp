#include "bench/bench_case.h"

#include <chrono>

double BenchCase::Nanoseconds(long count) {
  const auto start = std::chrono::steady_clock::now();
  m_sink = Run(count);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count();
}

double BenchCase::AllocationsPerUnit(uint64_t (*allocationCount)(), long count) {
  const uint64_t before = allocationCount();
  m_sink = Run(count);
  return static_cast<double>(allocationCount() - before) /
         (static_cast<double>(count) * UnitsPerOperation());
}
