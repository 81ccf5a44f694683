/*
 * Reduces repeated measurements to one figure, ignoring NAN.
 */
#include "bench/statistics.h"

#include <algorithm>
#include <cmath>

double Median(std::vector<double> values) {
  // NAN has to go before the sort, because it has no place in the ordering that std::sort relies
  // on.
  values.erase(std::remove_if(values.begin(), values.end(),
                              [](double value) { return std::isnan(value); }),
               values.end());
  if (values.empty()) {
    return NAN;
  }
  std::sort(values.begin(), values.end());
  // For an even count this is the upper of the two middle values: of 1, 2, 3, 4 it is 3.
  return values[values.size() / 2];
}

double Least(const std::vector<double>& values) {
  double least = NAN;
  for (double value : values) {
    // The negated >= is also true while `least` is still NAN, so the first measured value is
    // taken.
    if (!std::isnan(value) && !(value >= least)) {
      least = value;
    }
  }
  return least;
}
