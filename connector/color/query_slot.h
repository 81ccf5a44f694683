// QuerySlot: one category name that queries ask for, with what the table's
// category maps answered for it: the ColorMap one of them holds for it, or
// that neither holds it. A query finds its slot once (see QueryMemory) and
// reads and updates it through every step that follows.
#pragma once

#include "connector/color/color_map.h"
#include "connector/text/istring.h"

struct QuerySlot {
  IStringT name;
  // Not owned: the map one of the category maps holds for the name; null
  // when none is remembered. Cleared by QueryMemory before the map goes.
  const ColorMap* colors = nullptr;
  // While colors is null: neither category map holds the name. Cleared by
  // QueryMemory when a category of the name is added.
  bool absent = false;

  // Nothing remembered: the maps are asked again.
  void Forget() noexcept {
    colors = nullptr;
    absent = false;
  }
};
