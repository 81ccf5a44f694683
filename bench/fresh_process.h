// Cases timed in fresh processes: each measurement starts the benchmark's
// fresh-process program once, which times its own work and reports it.
#pragma once

#include <string>

#include "bench/bench_case.h"

class FreshProcess : public BenchCase {
 public:
  // `mode` is the program's argument: "road" or "minimal"; `anchor`, when not
  // null, is the fresh process that this one is measured against.
  FreshProcess(std::string key, std::string label, FreshProcess* anchor, Target target,
               std::string mode);

  uint32_t Run(long count) override;
  // As if every process of the batch took as long as the fastest one.
  double Nanoseconds(long count) override;
  long FixedBatch() const override { return 8; }

  // The processes of this case and of its anchor started by turns, each pair
  // in the other order from the pair before; the fastest of each side.
  PairedTimes TimeWithAnchor(long anchorBatch, long batch) override;
  // The fastest process of each side over the whole run, and their ratio
  // (NAN without an anchor).
  //
  // Under Wine a fresh process's time is its work plus delays that do not
  // grow with it: while the machine is busy, the minimal DLL's load reads
  // about 1 ms in place of 0.3 ms, for stretches of seconds or minutes. Such
  // a delay only ever adds, so the fastest of many processes is the nearest
  // to the work itself; and the two sides' processes alternate throughout the
  // run, so that both sample the same quiet moments. A median of paired
  // ratios would instead read whichever state the machine was in for most of
  // the run, a fixed delay on the small anchor pulling the ratio down.
  Summary Summarize(const std::vector<PairedTimes>& repetitions) const override;

  // Whether the program runs and reports; on failure false with `problem`.
  bool Answers(std::string* problem);

 private:
  // The nanoseconds one process reports, or a negative number when it fails.
  double OneProcess();

  FreshProcess* m_anchor;  // not owned
  std::wstring m_commandLine;
};
