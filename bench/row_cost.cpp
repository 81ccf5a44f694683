#include "bench/row_cost.h"

#include <cstdio>

namespace {

std::string RowCostLabel(int fewerRows, int moreRows) {
  char text[80];
  std::snprintf(text, sizeof text, "rebuild cost per extra row (%d vs %d rows)", moreRows,
                fewerRows);
  return text;
}

}  // namespace

ExtraRowCost::ExtraRowCost(BenchCase* anchor, Target target, BenchCase* fewer, int fewerRows,
                           BenchCase* more, int moreRows)
    : BenchCase("row-cost", RowCostLabel(fewerRows, moreRows), "row", anchor, target, false),
      m_fewer(fewer),
      m_more(more),
      m_extraRows(moreRows - fewerRows) {}

ExtraRowCost::ExtraRowCost(const char* key, const std::string& label, BenchCase* anchor,
                           Target target, BenchCase* fewer, double fewerRows, BenchCase* more,
                           double moreRows)
    : BenchCase(key, label, "row", anchor, target, false),
      m_fewer(fewer),
      m_more(more),
      m_extraRows(moreRows - fewerRows) {}

uint32_t ExtraRowCost::Run(long count) {
  return m_more->Run(count) + m_fewer->Run(count);
}

// The larger case is timed in a statement of its own, which fixes the order of the two runs. Noise
// can make the difference negative, and callers have to cope with that.
double ExtraRowCost::Nanoseconds(long count) {
  const double more = m_more->Nanoseconds(count);
  return more - m_fewer->Nanoseconds(count);
}
