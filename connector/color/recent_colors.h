// RecentColors: the colour entries that a colour table's last queries found,
// by ColorMap and colour index, so that a query repeated while the host
// paints reads one slot instead of searching the map again. A stored map is
// never changed, so an entry found in it stays right for as long as the map
// lives; the owner forgets a map's entries before it frees the map.
#pragma once

#include <cstdint>

#include "connector/color/color_map.h"

class RecentColors {
 public:
  RecentColors() noexcept { ForgetAll(); }

  // The entry remembered for this index of this map, or null.
  const ColorParam* Find(const ColorMap* colors, NCAColorIndex index) const noexcept {
    const Slot& slot = m_slots[SlotOf(index)];
    return slot.colors == colors && slot.index == index ? &slot.param : nullptr;
  }
  // Remembers an entry of the map, in place of whatever its slot held.
  void Remember(const ColorMap* colors, NCAColorIndex index, const ColorParam& param) noexcept {
    Slot& slot = m_slots[SlotOf(index)];
    slot.colors = colors;
    slot.index = index;
    slot.param = param;
  }
  // Forgets every entry of the map, before it is freed: a new map could be
  // given the same address.
  void Forget(const ColorMap* colors) noexcept;
  void ForgetAll() noexcept;

 private:
  // A power of two. The built-in categories use the indices 0 to 128, which
  // fall into different slots but for 0 and 128.
  static const int kSlots = 128;

  struct Slot {
    const ColorMap* colors;  // not owned; null: the slot is empty
    NCAColorIndex index;
    ColorParam param;
  };

  static int SlotOf(NCAColorIndex index) noexcept {
    return static_cast<int>(static_cast<uint32_t>(index) & (kSlots - 1));
  }

  Slot m_slots[kSlots] = {};
};
