// CategoryIndex: the categories of one installed scheme row by name, so that
// finding one costs about the same however many categories the row has. A
// host that paints hundreds of categories through a small cache finds a
// category at every query that misses the cache.
//
// The index is made at the first search of a row too long for a plain scan,
// kept while the searches stay in that row, and made again (in its own
// storage when that has room) when they move to another. It relies on what a
// host promises of an installed table: its records stay unchanged while
// installed. When its storage cannot be had, the row is scanned instead.
#pragma once

#include <cstdint>

#include "connector/color/color_records.h"
#include "connector/color/find_category.h"

class CategoryIndex {
 public:
  CategoryIndex() noexcept = default;
  ~CategoryIndex();
  CategoryIndex(const CategoryIndex&) = delete;
  CategoryIndex& operator=(const CategoryIndex&) = delete;

  // As FindNamedRow over the scheme's categories: the position of the first
  // category named `name`, kNoRow, or kNullRowName when a category with a
  // null name comes before it (or there is none and such a category exists).
  int32_t Find(const SchemeColors& scheme, const char* name) noexcept;

 private:
  // Rows up to this many are scanned: that is as quick as a look-up.
  static const int32_t kScanned = 4;

  // Indexes the scheme's categories; false when there is no room for it.
  bool Make(const SchemeColors& scheme) noexcept;
  static uint32_t Hash(const char* name) noexcept;

  // The row indexed, as it was when indexed; null: none.
  const CategoryColors* m_rows = nullptr;
  int32_t m_count = 0;
  // Open addressing, m_mask + 1 slots: the position of the first category of
  // each name, kNoRow in an empty slot. Owned.
  int32_t* m_slots = nullptr;
  uint32_t m_mask = 0;
  // The first category with a null name; kNoRow when none has.
  int32_t m_firstNullName = kNoRow;
};
