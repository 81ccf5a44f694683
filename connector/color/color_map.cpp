#include "connector/color/color_map.h"

#include "connector/base/boundary.h"

namespace {

// Makes entries[root..count) a heap again, by index, where only the root may
// be out of place.
void SiftDown(ColorEntry* entries, size_t root, size_t count) noexcept {
  for (size_t child = 2 * root + 1; child < count; child = 2 * root + 1) {
    if (child + 1 < count && entries[child].index < entries[child + 1].index) {
      ++child;
    }
    if (!(entries[root].index < entries[child].index)) {
      return;
    }
    const ColorEntry moved = entries[root];
    entries[root] = entries[child];
    entries[child] = moved;
    root = child;
  }
}

// Sorts by index in place with a heap, taking no memory and no more than
// n log n steps.
void HeapSortByIndex(ColorEntry* entries, size_t count) noexcept {
  for (size_t root = count / 2; root > 0; --root) {
    SiftDown(entries, root - 1, count);
  }
  for (size_t end = count; end > 1; --end) {
    const ColorEntry largest = entries[0];
    entries[0] = entries[end - 1];
    entries[end - 1] = largest;
    SiftDown(entries, 0, end - 1);
  }
}

// Sorts by index in place, taking no memory. A host's rows are in order but
// for a few (the built-in tables have one or two out of place), which
// insertion puts right in about one pass; rows far from order use up the
// budget of moves and are heap-sorted instead, so that no table costs more
// than n log n steps.
void SortByIndex(ColorEntry* entries, size_t count) noexcept {
  size_t budget = 4 * count;
  for (size_t next = 1; next < count; ++next) {
    const ColorEntry moving = entries[next];
    size_t at = next;
    for (; at > 0 && moving.index < entries[at - 1].index; --at) {
      if (budget-- == 0) {
        entries[at] = moving;
        HeapSortByIndex(entries, count);
        return;
      }
      entries[at] = entries[at - 1];
    }
    entries[at] = moving;
  }
}

}  // namespace

HRESULT ColorMap::Build(const CategoryColors& category) noexcept {
  Clear();
  if (category.count <= 0) {
    return S_OK;
  }
  // Whether the rows are in ascending order of index, as hosts write them:
  // read without a branch a row, since that is the rule. A repeat among rows
  // out of order shows once they are sorted.
  const ColorEntry* rows = category.rows;
  const size_t count = static_cast<size_t>(category.count);
  bool ascending = true;
  for (size_t at = 1; at < count; ++at) {
    ascending &= rows[at - 1].index < rows[at].index;
  }
  OVC_RETURN_IF_FAILED(m_entries.AppendAll(rows, count));
  if (!ascending) {
    SortByIndex(m_entries.begin(), m_entries.Count());
    for (size_t at = 1; at < m_entries.Count(); ++at) {
      if (m_entries[at - 1].index == m_entries[at].index) {
        Clear();
        return S_FALSE;
      }
    }
  }
  const HRESULT result = MakePositions();
  if (FAILED(result)) {
    Clear();
  }
  return result;
}

void ColorMap::Clear() noexcept {
  m_entries.Clear();
  m_positions.Clear();
  m_first = 0;
  m_contiguous = false;
}

HRESULT ColorMap::MakePositions() noexcept {
  const size_t count = m_entries.Count();
  // Positions must fit below kAbsent.
  if (count >= kAbsent) {
    return S_OK;
  }
  const int64_t span = static_cast<int64_t>(m_entries.Last().index) -
                       static_cast<int64_t>(m_entries[0].index) + 1;
  // No more than a few slots per entry: the table costs about what the
  // entries do.
  if (span > static_cast<int64_t>(4 * count + 64)) {
    return S_OK;
  }
  if (span == static_cast<int64_t>(count)) {
    m_first = m_entries[0].index;
    m_contiguous = true;
    return S_OK;
  }
  m_first = m_entries[0].index;
  OVC_RETURN_IF_FAILED(m_positions.Fill(static_cast<size_t>(span), kAbsent));
  for (size_t position = 0; position < count; ++position) {
    const uint32_t offset = static_cast<uint32_t>(m_entries[position].index) -
                            static_cast<uint32_t>(m_first);
    m_positions[offset] = static_cast<uint16_t>(position);
  }
  return S_OK;
}

const ColorParam* ColorMap::Search(NCAColorIndex index) const noexcept {
  size_t low = 0;
  size_t high = m_entries.Count();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (m_entries[middle].index < index) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low < m_entries.Count() && m_entries[low].index == index ? &m_entries[low].param : nullptr;
}
