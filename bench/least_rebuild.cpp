/*
 * Does the bare work of a rebuild as a yardstick for the cases that rebuild: it clears the array,
 * copies one category's rows into it and reads one colour, taking the categories in turn.
 */
#include "bench/least_rebuild.h"

namespace {

const DWORD kAbsentKind = 0xFFFFFFFF;

}  // namespace

LeastRebuild::LeastRebuild(std::shared_ptr<HostScheme> scheme)
    : BenchCase("least-rebuild", "least rebuild: 32 rows into an index-keyed array, one read",
                "rebuild", nullptr, NoTarget(), false),
      m_scheme(std::move(scheme)),
      m_colors() {}

uint32_t LeastRebuild::Run(long count) {
  const SchemeColors& scheme = m_scheme->Scheme();
  uint32_t sum = 0;
  int32_t category = 0;
  for (long i = 0; i < count; ++i) {
    const CategoryColors& rows = scheme.rows[category];
    // Every index that the category lacks reads as absent (a kind no row has).
    for (ColorParam& color : m_colors) {
      color = ColorParam{kAbsentKind, 0};
    }
    for (int32_t row = 0; row < rows.count; ++row) {
      const ColorEntry& entry = rows.rows[row];
      if (entry.index >= 0 && entry.index <= 128) {
        m_colors[entry.index] = entry.param;
      }
    }
    // Reads the middle row, index 17 for 32 rows. The sum makes the result depend on the copying.
    sum += m_colors[rows.count / 2 + 1].value;
    // Wraps to the first category after the last, so any count of operations stays in range.
    if (++category == scheme.count) {
      category = 0;
    }
  }
  return sum;
}
