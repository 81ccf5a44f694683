/*
 * Copies one category into an array indexed by colour, then answers a query with a text comparison
 * and one read.
 */
#include "bench/floor_table.h"

#include <cstring>

FloorTable::FloorTable(const WCHAR* name, const CategoryColors& category)
    : m_colors(), m_present() {
  for (const WCHAR* at = name; *at != 0; ++at) {
    m_lastCategory.push_back(*at);
  }
  for (int32_t row = 0; row < category.count; ++row) {
    const ColorEntry& entry = category.rows[row];
    // The bounds keep the index inside the 129 entries. When an index occurs twice, the later row
    // wins.
    if (entry.index >= 0 && entry.index <= 128 && entry.param.kind != kSystemColorKind) {
      m_colors[entry.index] = entry.param.value;
      m_present[entry.index] = true;
    }
  }
}

int FloorTable::GetColor(BSTR category, NCAColorIndex index, COLORREF* color) {
  if (category == nullptr) {
    return 0;
  }
  size_t length = 0;
  while (category[length] != 0) {
    ++length;
  }
  if (length != m_lastCategory.size() ||
      std::memcmp(category, m_lastCategory.data(), length * sizeof(WCHAR)) != 0) {
    return 0;
  }
  // The flag tells an absent colour from a present one whose value is 0.
  if (index < 0 || index > 128 || !m_present[index]) {
    return 0;
  }
  *color = m_colors[index];
  return 1;
}
