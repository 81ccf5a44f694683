/*
 * Supplies the default ways to time, count and sum up a case. The checksum of a run goes to the
 * volatile m_sink, so the compiler has to keep the work.
 */
#include "bench/bench_case.h"

#include <chrono>

#include "bench/statistics.h"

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

BenchCase::PairedTimes BenchCase::TimeWithAnchor(long anchorBatch, long batch) {
  // The anchor is dereferenced here, so it must not be null.
  const double anchor = m_anchor->PerUnit(anchorBatch);
  return PairedTimes{anchor, PerUnit(batch)};
}

BenchCase::Summary BenchCase::Summarize(const std::vector<PairedTimes>& repetitions) const {
  std::vector<double> times;
  std::vector<double> ratios;
  for (const PairedTimes& paired : repetitions) {
    times.push_back(paired.subject);
    // Dividing within one repetition cancels a slowdown that both sides share: 30 over 10 and 60
    // over 20 both give 3.
    ratios.push_back(paired.subject / paired.anchor);
  }
  return Summary{Median(times), Median(ratios)};
}
