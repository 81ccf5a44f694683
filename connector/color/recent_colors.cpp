/*
 * Empties slots by nulling the map pointer alone, scanning them all because a map's entries
 * scatter by index.
 */
#include "connector/color/recent_colors.h"

void RecentColors::Forget(const ColorMap* colors) noexcept {
  for (Slot& slot : m_slots) {
    if (slot.colors == colors) {
      slot.colors = nullptr;
    }
  }
}

void RecentColors::ForgetAll() noexcept {
  for (Slot& slot : m_slots) {
    slot.colors = nullptr;
  }
}
