#include "bench/reference_comparison.h"

#include "bench/statistics.h"

ReferenceComparison::ReferenceComparison(std::string key, std::string label, BenchCase* anchor,
                                         Target target, IColorTable* current,
                                         IColorTable* reference,
                                         std::shared_ptr<QueryStream> stream)
    : BenchCase(key, std::move(label), "query", anchor, target, true),
      m_current(std::make_unique<TableQueries>(key + " (this build)", "", "query", nullptr,
                                               NoTarget(), current, stream, nullptr)),
      m_reference(std::make_unique<TableQueries>(key + " (reference)", "", "query", nullptr,
                                                 NoTarget(), reference, stream, nullptr)) {}

uint32_t ReferenceComparison::Run(long count) {
  return m_current->Run(count);
}

BenchCase::PairedTimes ReferenceComparison::TimeWithAnchor(long anchorBatch, long batch) {
  const double anchor = Anchor()->PerUnit(anchorBatch);
  double current = 0;
  double reference = 0;
  if (m_excess.size() % 2 == 0) {
    current = m_current->PerUnit(batch);
    reference = m_reference->PerUnit(batch);
  } else {
    reference = m_reference->PerUnit(batch);
    current = m_current->PerUnit(batch);
  }
  m_excess.push_back((current - reference) / anchor);
  return PairedTimes{anchor, current};
}

BenchCase::Summary ReferenceComparison::Summarize(
    const std::vector<PairedTimes>& repetitions) const {
  std::vector<double> times;
  for (const PairedTimes& paired : repetitions) {
    times.push_back(paired.subject);
  }
  return Summary{Median(times), Median(m_excess)};
}

bool ReferenceComparison::Answers(std::string* problem) {
  return m_current->Answers(problem) && m_reference->Answers(problem);
}
