// ColorMap: the colours of one category of one scheme, by colour index in
// ascending signed order, one entry per index. It is a sorted flat array with
// a table from index to position wherever the indices lie close together (the
// built-in categories use 1 to 128), so that finding an index is one read of
// each; sparse indices are found by binary search instead.
//
// A map is built from one category row and does not change while a category
// map holds it. Building again replaces its content and keeps its storage, so
// a map let go by the cache can take the next category without allocating.
#pragma once

#include <cstdint>

#include "connector/base/growable_array.h"
#include "connector/base/heap_memory.h"
#include "connector/color/color_records.h"

class ColorMap : public HeapObject {
 public:
  ColorMap() noexcept = default;
  ColorMap(const ColorMap&) = delete;
  ColorMap& operator=(const ColorMap&) = delete;

  // Replaces the content with the colours of the row's `count` rows, each
  // of which is read. The rows are copied once, in row order; rows in
  // ascending order of index (as hosts write them) need no sort. S_OK when
  // built. S_FALSE when an index repeats: the whole category is refused and
  // the map is left empty. E_OUTOFMEMORY leaves the map empty.
  [[nodiscard]] HRESULT Build(const CategoryColors& category) noexcept;

  // The colour stored for the index, or null.
  const ColorParam* Find(NCAColorIndex index) const noexcept {
    // Unsigned, so that an index below the first one wraps past the end.
    const uint32_t offset = static_cast<uint32_t>(index) - static_cast<uint32_t>(m_first);
    if (!m_positions.IsEmpty()) {
      if (offset >= m_positions.Count()) {
        return nullptr;
      }
      const uint16_t position = m_positions[offset];
      return position == kAbsent ? nullptr : &m_entries[position].param;
    }
    if (m_contiguous) {
      return offset < m_entries.Count() ? &m_entries[offset].param : nullptr;
    }
    return Search(index);
  }

  int Count() const noexcept { return static_cast<int>(m_entries.Count()); }
  // The entry at a position in index order, 0 to Count() - 1.
  const ColorEntry& EntryAt(int position) const noexcept {
    return m_entries[static_cast<size_t>(position)];
  }

 private:
  static constexpr uint16_t kAbsent = 0xFFFF;

  // Empties the map, keeping its storage.
  void Clear() noexcept;
  // Makes the table from index to position when the indices are close enough
  // together for it to stay small, and none when they follow one another
  // without a gap: then an index's offset from the first is its position.
  [[nodiscard]] HRESULT MakePositions() noexcept;
  const ColorParam* Search(NCAColorIndex index) const noexcept;

  // Ascending by index, each index once.
  GrowableArray<ColorEntry> m_entries;
  // Position in m_entries of the index m_first + offset, or kAbsent; empty
  // when the indices are too sparse for a table.
  GrowableArray<uint16_t> m_positions;
  int32_t m_first = 0;
  // The indices are m_first, m_first + 1, ... without a gap.
  bool m_contiguous = false;
};
