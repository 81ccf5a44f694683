// CategoryMapWatcher: whatever remembers what a CategoryMap holds (a ColorMap
// it found there, or that a name is not there) and so must hear of every
// change. The map tells it itself, so no caller can forget to.
#pragma once

#include "connector/color/color_map.h"
#include "connector/text/istring.h"

class CategoryMap;

class CategoryMapWatcher {
 public:
  // `colors` leaves `from` with its name (removed, cleared, or handed back
  // for reuse), before it is freed or built again: nothing may answer from it
  // afterwards, and the name is no longer in `from`.
  virtual void ColorsRemoved(const CategoryMap& from, const ColorMap& colors) noexcept = 0;
  // A category of this name was added: remembered as absent, it is present
  // now.
  virtual void CategoryAdded(const IStringT& name) noexcept = 0;

 protected:
  ~CategoryMapWatcher() = default;
};
