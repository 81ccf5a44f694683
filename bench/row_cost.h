// What one more row of a category adds to its rebuild: the difference
// between two query cases that each rebuild one category per query, alike
// but for their rows, spread over the rows that the larger one adds.
#pragma once

#include <string>

#include "bench/bench_case.h"

class ExtraRowCost : public BenchCase {
 public:
  // `fewer` and `more` are cases of the same shape with `fewerRows` and
  // `moreRows` rows per category; they outlive this case.
  ExtraRowCost(BenchCase* anchor, Target target, BenchCase* fewer, int fewerRows, BenchCase* more,
               int moreRows);
  // The same for rows of another kind: `key` and `label` name the case.
  ExtraRowCost(const char* key, const std::string& label, BenchCase* anchor, Target target,
               BenchCase* fewer, double fewerRows, BenchCase* more, double moreRows);

  uint32_t Run(long count) override;
  double UnitsPerOperation() const override { return m_extraRows; }
  // The larger case's time less the smaller one's, each over `count` queries.
  double Nanoseconds(long count) override;

 private:
  BenchCase* m_fewer;  // not owned
  BenchCase* m_more;   // not owned
  double m_extraRows;
};
