// The least that rebuilding a category can cost: an array keyed by colour
// index made empty (a rebuilt category must not answer the colours of the one
// before it), the category's rows scattered into it, and one colour read from
// it. The anchor of the cases in which every query builds a category.
#pragma once

#include <memory>

#include "bench/bench_case.h"
#include "bench/host_scheme.h"

class LeastRebuild : public BenchCase {
 public:
  // Rebuilds the categories of `scheme` in turn.
  explicit LeastRebuild(std::shared_ptr<HostScheme> scheme);

  uint32_t Run(long count) override;

 private:
  std::shared_ptr<HostScheme> m_scheme;
  ColorParam m_colors[129];
};
