// Times every case against its anchor and prints one line per case. In each
// repetition a case's anchor runs right before the case, and the case's
// figure is the median of those paired ratios, so that a slow spell of a busy
// machine falls on both alike; a case's peer, where it has one, runs right
// after the case, and its ratio is the median the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/bench_case.h"

// Prints, tab-separated, one line per case: key, label, nanoseconds per
// unit, unit, anchor (or "-"), ratio to the anchor (for a case measured
// beside a reference build, the anchors it takes beyond it, signed), ratio to the peer (or
// "-"), library allocations per unit (or "-"), the target, and its verdict: "held", "missed" where
// `targetsEnforced`, else "reported" for a target not held, "-" without one.
void MeasureAndPrint(const std::vector<std::unique_ptr<BenchCase>>& cases,
                     uint64_t (*allocationCount)(), bool targetsEnforced);
