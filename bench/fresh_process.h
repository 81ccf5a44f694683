// Cases timed in fresh processes: each measurement starts the benchmark's
// fresh-process program once, which times its own work and reports it.
#pragma once

#include <string>

#include "bench/bench_case.h"

class FreshProcess : public BenchCase {
 public:
  // `mode` is the program's argument: "road" or "minimal".
  FreshProcess(std::string key, std::string label, BenchCase* anchor, Target target,
               std::string mode);

  uint32_t Run(long count) override;
  // As if every process of the batch took as long as the fastest one: one
  // process's time scatters widely from the next one's under Wine (the
  // minimal DLL's load by up to three times), and the fastest of a few is the
  // least disturbed, for the case and its anchor alike.
  double Nanoseconds(long count) override;
  long FixedBatch() const override { return 4; }

  // Whether the program runs and reports; on failure false with `problem`.
  bool Answers(std::string* problem);

 private:
  // The nanoseconds one process reports, or a negative number when it fails.
  double OneProcess();

  std::wstring m_commandLine;
};
