// The figures that the benchmark draws from its repeated measurements.
#pragma once

#include <vector>

// The median of the values that were measured (a fresh process that failed
// gives NAN, which is left out); NAN when there are none.
double Median(std::vector<double> values);

// The least of the values that were measured; NAN when there are none.
double Least(const std::vector<double>& values);
