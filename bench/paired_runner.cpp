/*
 * Turns a list of benchmark cases into tab-separated result rows on standard output. The cases are
 * first narrowed to the chosen ones plus their anchors, then each gets a batch size, is timed over
 * repeated rounds, and has its paired times summarised and held against its target. Vectors
 * indexed by a case's position in the chosen list carry batches, times and figures from step to
 * step, so that list must keep its order throughout. NAN stands for a figure that was not
 * measured, and it prints as a dash.
 */
#include "bench/paired_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/statistics.h"

namespace {

const int kRepetitions = 25;
// A calibrated batch lasts about this long.
const double kBatchNanoseconds = 10e6;
// Operations over which allocations are counted.
const long kAllocationOperations = 8000;

// A fixed batch is taken as it is. Otherwise the batch grows fourfold from 16 until it is long
// enough to time or reaches 2^28, and is then scaled to the wanted duration: 4096 operations in 20
// ms give 4096 * 10 / 20 + 1 = 2049. The added 1 keeps the batch above zero, because PerUnit
// divides by it.
long CalibratedBatch(BenchCase& benchCase) {
  if (benchCase.FixedBatch() > 0) {
    return benchCase.FixedBatch();
  }
  long batch = 16;
  for (;;) {
    const double nanoseconds = benchCase.Nanoseconds(batch);
    if (nanoseconds >= kBatchNanoseconds || batch >= (1L << 28)) {
      return static_cast<long>(static_cast<double>(batch) * kBatchNanoseconds /
                               std::max(nanoseconds, 1.0)) +
             1;
    }
    batch *= 4;
  }
}

struct Figures {
  double nanoseconds = NAN;  // per unit
  double ratio = NAN;        // to the anchor; NAN: no anchor
  double peerRatio = NAN;    // to the peer; NAN: no peer
  double allocations = NAN;  // per unit; NAN: not counted
};

std::vector<Figures> Measure(const std::vector<BenchCase*>& cases, uint64_t (*allocationCount)()) {
  std::vector<long> batches;
  std::vector<long> peerBatches;
  for (const auto& benchCase : cases) {
    batches.push_back(CalibratedBatch(*benchCase));
    BenchCase* peer = benchCase->Peer();
    // The 0 for a case without a peer only keeps the positions aligned with `cases`; it is never
    // timed.
    peerBatches.push_back(peer != nullptr ? CalibratedBatch(*peer) : 0);
  }
  // An anchor is found by its address. Chosen puts every anchor into the list, so the 0 at the end
  // is not reached.
  auto batchOf = [&](const BenchCase* benchCase) {
    for (size_t c = 0; c < cases.size(); ++c) {
      if (cases[c] == benchCase) {
        return batches[c];
      }
    }
    return 0L;
  };
  std::vector<std::vector<BenchCase::PairedTimes>> paired(cases.size());
  std::vector<std::vector<double>> peerRatios(cases.size());
  // Each round goes through all the cases before the next begins, so a slow spell of the machine
  // is spread over the cases instead of falling on one.
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    for (size_t c = 0; c < cases.size(); ++c) {
      BenchCase& benchCase = *cases[c];
      BenchCase* anchor = benchCase.Anchor();
      paired[c].push_back(anchor != nullptr
                              ? benchCase.TimeWithAnchor(batchOf(anchor), batches[c])
                              : BenchCase::PairedTimes{NAN, benchCase.PerUnit(batches[c])});
      if (BenchCase* peer = benchCase.Peer()) {
        // Both times come from the same round, so what slows the machine for that long largely
        // cancels out of the ratio.
        peerRatios[c].push_back(paired[c].back().subject / peer->PerUnit(peerBatches[c]));
      }
    }
  }
  std::vector<Figures> figures(cases.size());
  for (size_t c = 0; c < cases.size(); ++c) {
    const BenchCase::Summary summary = cases[c]->Summarize(paired[c]);
    figures[c].nanoseconds = summary.nanoseconds;
    figures[c].ratio = summary.ratio;
    if (!peerRatios[c].empty()) {
      figures[c].peerRatio = Median(peerRatios[c]);
    }
    // Allocations are counted after all the timing is done; a subject that is not the library
    // keeps NAN here.
    if (allocationCount != nullptr && cases[c]->IsLibrary()) {
      figures[c].allocations = cases[c]->AllocationsPerUnit(allocationCount, kAllocationOperations);
    }
  }
  return figures;
}

std::string Number(double value, const char* format) {
  if (std::isnan(value)) {
    return "-";
  }
  char text[32];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}

// A target of 1.25 with 0 allocations on the anchor "floor" reads "<=1.25x floor, 0 allocs". A
// case with a ratio target must have an anchor, since its key is read without a check.
std::string TargetText(const BenchCase& benchCase) {
  const Target& target = benchCase.Goal();
  std::string text;
  if (target.Ratio() >= 0) {
    text = target.over != nullptr
               ? "<=" + Number(target.Ratio(), "%+g") + " " + benchCase.Anchor()->Key() + " over " +
                     target.over
               : "<=" + Number(target.Ratio(), "%g") + "x " + benchCase.Anchor()->Key();
  }
  if (target.allocations >= 0) {
    text += text.empty() ? "" : ", ";
    text += target.allocations == 0   ? "0 allocs"
            : target.allocations == 1 ? "<=1 alloc"
                                      : "<=" + Number(target.allocations, "%g") + " allocs";
  }
  if (text.empty() && target.note != nullptr) {
    text = std::string("reported: ") + target.note;
  }
  return text.empty() ? "-" : text;
}

// Whether the figures hold the case's target; a figure the target needs but
// that was not measured does not hold it.
bool Held(const BenchCase& benchCase, const Figures& figures) {
  const Target& target = benchCase.Goal();
  // The negated comparison matters: any comparison with NAN is false, so `ratio > target` would
  // let an unmeasured figure pass as held.
  if (target.Ratio() >= 0 && !(figures.ratio <= target.Ratio())) {
    return false;
  }
  if (target.allocations >= 0 && !(figures.allocations <= target.allocations)) {
    return false;
  }
  return true;
}

// The cases that OVC_BENCH_ONLY names (keys separated by commas), with the
// anchors they are timed against, and theirs; every case when it is not set.
std::vector<BenchCase*> Chosen(const std::vector<std::unique_ptr<BenchCase>>& cases) {
  const char* only = std::getenv("OVC_BENCH_ONLY");
  std::vector<BenchCase*> chosen;
  // The commas put around both the list and the key make only whole keys match: "thrash-8-r8" does
  // not also choose "thrash-8".
  for (const auto& benchCase : cases) {
    if (only == nullptr ||
        ("," + std::string(only) + ",").find("," + benchCase->Key() + ",") != std::string::npos) {
      chosen.push_back(benchCase.get());
    }
  }
  // Each anchor is printed before its case, an anchor's own anchor first.
  for (size_t c = 0; c < chosen.size(); ++c) {
    const size_t subject = c;
    for (BenchCase* anchor = chosen[subject]->Anchor(); anchor != nullptr;
         anchor = anchor->Anchor()) {
      if (std::find(chosen.begin(), chosen.end(), anchor) == chosen.end()) {
        // Inserting at the subject's old position puts each further anchor before the one just
        // added. The subject moves up by one each time, and `c` follows it so that the outer loop
        // goes on with the next case.
        chosen.insert(chosen.begin() + static_cast<std::ptrdiff_t>(subject), anchor);
        ++c;
      }
    }
  }
  return chosen;
}

}  // namespace

void MeasureAndPrint(const std::vector<std::unique_ptr<BenchCase>>& allCases,
                     uint64_t (*allocationCount)(), bool targetsEnforced) {
  const std::vector<BenchCase*> cases = Chosen(allCases);
  const std::vector<Figures> figures = Measure(cases, allocationCount);
  for (size_t c = 0; c < cases.size(); ++c) {
    const BenchCase& benchCase = *cases[c];
    const bool hasTarget = benchCase.Goal().Ratio() >= 0 || benchCase.Goal().allocations >= 0;
    const char* verdict = "-";
    if (hasTarget) {
      // A missed target is called "missed" only where targets are enforced.
      verdict = Held(benchCase, figures[c]) ? "held" : targetsEnforced ? "missed" : "reported";
    }
    std::printf(
        "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", benchCase.Key().c_str(),
        benchCase.Label().c_str(), Number(figures[c].nanoseconds, "%.2f").c_str(),
        benchCase.Unit().c_str(),
        benchCase.Anchor() != nullptr ? benchCase.Anchor()->Key().c_str() : "-",
        Number(figures[c].ratio, benchCase.Goal().over != nullptr ? "%+.2f" : "%.2f").c_str(),
        Number(figures[c].peerRatio, "%.3f").c_str(),
        Number(figures[c].allocations, "%.3f").c_str(), TargetText(benchCase).c_str(), verdict);
  }
  std::fflush(stdout);
}
