// A stream of colour queries asked of this build's colour table and of a
// reference build's (an earlier OVConnector.dll, loaded beside it) by turns in
// every repetition, each pair right after the case's anchor. The figure is
// how many anchors this build's query takes beyond the reference's, measured
// in the same moments of the same process, so that a change that slows the
// hot path shows against the best build before it, whatever the machine's
// load.
#pragma once

#include <memory>
#include <vector>

#include "bench/bench_case.h"
#include "bench/query_stream.h"
#include "bench/stream_cases.h"

class ReferenceComparison : public BenchCase {
 public:
  // Takes over one reference of each table; `target` is an AtMostOver.
  ReferenceComparison(std::string key, std::string label, BenchCase* anchor, Target target,
                      IColorTable* current, IColorTable* reference,
                      std::shared_ptr<QueryStream> stream);

  // This build's table: the figure's time per unit, and its allocations.
  uint32_t Run(long count) override;

  // The anchor, then both tables, the reference first in every other
  // repetition; answers the anchor's and this build's times and keeps the
  // repetition's difference.
  PairedTimes TimeWithAnchor(long anchorBatch, long batch) override;
  // This build's median time per unit, and the median of the repetitions'
  // differences in anchors (negative: faster than the reference).
  Summary Summarize(const std::vector<PairedTimes>& repetitions) const override;

  // Whether both tables give the peer's answers to the stream.
  bool Answers(std::string* problem);

 private:
  std::unique_ptr<TableQueries> m_current;
  std::unique_ptr<TableQueries> m_reference;
  // (this build's time - the reference's) / the anchor's, one per repetition.
  std::vector<double> m_excess;
};
