/*
 * Finds a category's position by name, scanning short rows and using a hash table of positions for
 * longer ones. The table describes one row at a time, recognised by its address and count, so a
 * search in another row rebuilds it first. Names are not copied: each probe reads them from the
 * row itself.
 */
#include "connector/color/category_index.h"

#include "connector/base/heap_memory.h"
#include "connector/text/name_order.h"

CategoryIndex::~CategoryIndex() {
  FreeMemory(m_slots);
}

int32_t CategoryIndex::Find(const SchemeColors& scheme, const char* name) noexcept {
  if (scheme.count <= kScanned) {
    return FindNamedRow(scheme.rows, scheme.count, name);
  }
  if ((scheme.rows != m_rows || scheme.count != m_count) && !Make(scheme)) {
    return FindNamedRow(scheme.rows, scheme.count, name);
  }
  int32_t found = kNoRow;
  // The probe ends because at least half the slots are empty.
  for (uint32_t slot = Hash(name) & m_mask;; slot = (slot + 1) & m_mask) {
    const int32_t position = m_slots[slot];
    if (position == kNoRow) {
      break;
    }
    if (SameName(m_rows[position].name, name)) {
      found = position;
      break;
    }
  }
  // A scan would have met the null name first.
  if (m_firstNullName != kNoRow && (found == kNoRow || m_firstNullName < found)) {
    // With a null name at 2, a name found at 5 gives kNullRowName, but one found at 1 gives 1.
    return kNullRowName;
  }
  return found;
}

bool CategoryIndex::Make(const SchemeColors& scheme) noexcept {
  // At least twice as many slots as categories, so that probes stay short.
  uint32_t slots = 16;
  // For 20 categories the size goes 16, 32, 64, since 32 is below 40.
  while (slots < 2u * static_cast<uint32_t>(scheme.count)) {
    if (slots > 0x40000000u) {
      return false;
    }
    slots *= 2;
  }
  if (m_slots == nullptr || slots > m_mask + 1) {
    // Forgetting the row first means that a failed allocation leaves no row marked as indexed, so
    // the next search tries again.
    m_rows = nullptr;
    FreeMemory(m_slots);
    m_slots = static_cast<int32_t*>(AllocateMemory(slots * sizeof(int32_t)));
    if (m_slots == nullptr) {
      return false;
    }
    m_mask = slots - 1;
  }
  for (uint32_t slot = 0; slot <= m_mask; ++slot) {
    m_slots[slot] = kNoRow;
  }
  m_firstNullName = kNoRow;
  for (int32_t position = 0; position < scheme.count; ++position) {
    const char* name = scheme.rows[position].name;
    if (name == nullptr) {
      if (m_firstNullName == kNoRow) {
        m_firstNullName = position;
      }
      continue;
    }
    uint32_t slot = Hash(name) & m_mask;
    // The first category of a name keeps its slot.
    while (m_slots[slot] != kNoRow && !SameName(scheme.rows[m_slots[slot]].name, name)) {
      slot = (slot + 1) & m_mask;
    }
    if (m_slots[slot] == kNoRow) {
      m_slots[slot] = position;
    }
  }
  m_rows = scheme.rows;
  m_count = scheme.count;
  return true;
}

// The name must not be null: the loop reads bytes up to the terminator.
uint32_t CategoryIndex::Hash(const char* name) noexcept {
  uint32_t hash = 2166136261u;
  for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(name); *byte != 0;
       ++byte) {
    hash = (hash ^ *byte) * 16777619u;
  }
  return hash;
}
