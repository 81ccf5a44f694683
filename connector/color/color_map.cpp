#include "connector/color/color_map.h"

#include <algorithm>

namespace {

bool ByIndex(const ColorEntry& left, const ColorEntry& right) noexcept {
  return left.index < right.index;
}

}  // namespace

int ColorMap::Build(const CategoryColors& category) {
  Clear();
  if (category.count <= 0) {
    return 1;
  }
  try {
    m_entries.reserve(static_cast<size_t>(category.count));
    bool ascending = true;
    for (int32_t i = 0; i < category.count; ++i) {
      const ColorEntry& row = category.rows[i];
      if (ascending && !m_entries.empty() && row.index <= m_entries.back().index) {
        if (row.index == m_entries.back().index) {
          Clear();
          return 0;
        }
        ascending = false;
      }
      m_entries.push_back(row);
    }
    if (!ascending) {
      // In place: a sort takes no memory of its own.
      std::sort(m_entries.begin(), m_entries.end(), ByIndex);
      if (std::adjacent_find(m_entries.begin(), m_entries.end(),
                             [](const ColorEntry& left, const ColorEntry& right) {
                               return left.index == right.index;
                             }) != m_entries.end()) {
        Clear();
        return 0;
      }
    }
    MakePositions();
  } catch (...) {
    Clear();
    throw;
  }
  return 1;
}

void ColorMap::Clear() noexcept {
  m_entries.clear();
  m_positions.clear();
  m_first = 0;
}

void ColorMap::MakePositions() {
  const size_t count = m_entries.size();
  // Positions must fit below kAbsent.
  if (count >= kAbsent) {
    return;
  }
  const int64_t span = static_cast<int64_t>(m_entries.back().index) -
                       static_cast<int64_t>(m_entries.front().index) + 1;
  // No more than a few slots per entry: the table costs about what the
  // entries do.
  if (span > static_cast<int64_t>(4 * count + 64)) {
    return;
  }
  m_first = m_entries.front().index;
  m_positions.assign(static_cast<size_t>(span), kAbsent);
  for (size_t position = 0; position < count; ++position) {
    const uint32_t offset =
        static_cast<uint32_t>(m_entries[position].index) - static_cast<uint32_t>(m_first);
    m_positions[offset] = static_cast<uint16_t>(position);
  }
}

const ColorParam* ColorMap::Search(NCAColorIndex index) const noexcept {
  const std::vector<ColorEntry>::const_iterator found = std::lower_bound(
      m_entries.begin(), m_entries.end(), index,
      [](const ColorEntry& entry, NCAColorIndex wanted) { return entry.index < wanted; });
  return found != m_entries.end() && found->index == index ? &found->param : nullptr;
}
