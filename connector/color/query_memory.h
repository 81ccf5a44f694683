// QueryMemory: what a colour table remembers of its recent queries, so that
// a host painting the same few categories over and over is answered from
// memory: a slot (QuerySlot) for each recent category name (KeptNames, found
// by the host's text) and for each fallback category, holding what the
// table's category maps answered for it.
//
// What it may remember is only what the table built. The category maps are
// the table's own, and tell this memory of every change (it is their
// watcher), so nothing remembered outlives the map it stands for. Nothing is
// remembered of the tables a host installed (which categories they hold,
// which cannot be built, where a scheme's row is): a host may change its
// rows in place, or free a table and install another at the same address,
// between any two queries, so a category found in neither map is looked for
// in the host's table as it stands, every time.
#pragma once

#include "connector/base/platform.h"
#include "connector/color/category_map_watcher.h"
#include "connector/color/color_map.h"
#include "connector/color/fallback_categories.h"
#include "connector/color/kept_names.h"
#include "connector/color/query_slot.h"
#include "connector/text/istring.h"

class QueryMemory final : public CategoryMapWatcher {
 public:
  // Holds no names yet: Construct gives it the fallback ones.
  QueryMemory() noexcept = default;
  QueryMemory(const QueryMemory&) = delete;
  QueryMemory& operator=(const QueryMemory&) = delete;

  // Names the fallback categories, once, before any query; E_OUTOFMEMORY.
  [[nodiscard]] HRESULT Construct() noexcept;

  // The slot of the host's category text, as KeptNames::SlotOfHostText.
  [[nodiscard]] HRESULT SlotOfHostText(const WCHAR* text, QuerySlot** slot) noexcept {
    return m_kept.SlotOfHostText(text, slot);
  }
  // The slot of a recent ASCII text, as KeptNames::RecentSlotOfHostText.
  QuerySlot* RecentSlotOfHostText(const WCHAR* text) noexcept {
    return m_kept.RecentSlotOfHostText(text);
  }
  // The fallback categories' slots, in the order they are asked.
  QuerySlot* Fallbacks() noexcept { return m_fallbacks; }

  // CategoryMapWatcher.
  void ColorsRemoved(const CategoryMap& from, const ColorMap& colors) noexcept override;
  void CategoryAdded(const IStringT& name) noexcept override;

 private:
  // Every slot, kept names and fallbacks alike.
  template <class Visit>
  void ForEachSlot(Visit visit) noexcept {
    m_kept.ForEachSlot(visit);
    for (QuerySlot& slot : m_fallbacks) {
      visit(slot);
    }
  }

  KeptNames m_kept;
  QuerySlot m_fallbacks[kFallbackCount];
};
