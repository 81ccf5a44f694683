// KeptNames: the category names of recent queries, each kept with the host's
// wide text it was converted from, so that a query's text finds its slot
// (QuerySlot) without converting it again or making a string. A host paints
// one category again and again, two in turn, or many in turn; the search
// tries the slots those ways of asking lead to first.
//
// A text that no slot has is converted under the thread's locale and kept in
// place of the name kept longest ago, whose slot forgets what it held. Text
// that is not ASCII matches only under the thread locale it was converted
// under, since the locale decides its bytes.
#pragma once

#include <cstdint>

#include "connector/base/platform.h"
#include "connector/color/category_cache.h"
#include "connector/color/query_slot.h"
#include "connector/text/host_text.h"

class KeptNames {
 public:
  // Room for a name's wide text; longer names are converted at every query.
  static constexpr int kWideCapacity = 64;
  // Every category the cache holds, with a preloaded one and one more
  // between them, is found without a conversion.
  static constexpr int kKept = static_cast<int>(CategoryCache::kHeld) + 2;

  KeptNames() noexcept = default;
  KeptNames(const KeptNames&) = delete;
  KeptNames& operator=(const KeptNames&) = delete;

  // The slot of exactly this host text (not empty; read up to its first
  // NUL) in *slot, kept now if it was not. *slot is null when the text is
  // too long to keep or converts to nothing: the caller converts it itself.
  // E_OUTOFMEMORY keeps every name as it was.
  // Out of line: GetColor's own path (RecentSlotOfHostText) answers the
  // usual texts first.
  [[nodiscard]] HRESULT SlotOfHostText(const WCHAR* text, QuerySlot** slot) noexcept;

  // The slot of the host's text, when it is ASCII and where the host's way
  // of asking leads first: the name kept after the last answer while the
  // host asks in turn, else one of the last two answers. What
  // SlotOfHostText would answer then, found with no call, with the same
  // change of the last answer. Null otherwise, changing nothing, for
  // SlotOfHostText to answer; null, too, for text that the text rule reads
  // as empty, which is not read.
  QuerySlot* RecentSlotOfHostText(const WCHAR* text) noexcept {
    if (IsEmptyByRule(text)) {
      return nullptr;
    }
    if (m_inTurn) {
      const int next = NextAfterLast();
      Entry& entry = m_entries[next];
      if (entry.locale == 0 && SameText(entry, text)) {
        Found(next);
        return &entry.slot;
      }
      return nullptr;
    }
    Entry& last = m_entries[m_lastFound];
    if (last.locale == 0 && SameText(last, text)) {
      return &last.slot;
    }
    const int before = m_foundBefore;
    Entry& other = m_entries[before];
    if (other.locale == 0 && SameText(other, text)) {
      Found(before);
      return &other.slot;
    }
    return nullptr;
  }

  // Every slot that holds a name, for whoever must update what they
  // remember.
  template <class Visit>
  void ForEachSlot(Visit visit) noexcept {
    for (Entry& entry : m_entries) {
      if (entry.length != 0) {
        visit(entry.slot);
      }
    }
  }

 private:
  struct Entry {
    QuerySlot slot;
    WCHAR wide[kWideCapacity];
    int length = 0;  // 0: nothing is kept here
    uint32_t hash = 0;
    // The thread locale of the conversion; 0 for ASCII, which every code
    // page converts to the same bytes.
    LCID locale = 0;
  };

  // Whether the entry holds exactly the text, under a locale that converts
  // it to the same bytes.
  static bool Matches(const Entry& entry, const WCHAR* text) noexcept {
    return SameText(entry, text) && (entry.locale == 0 || entry.locale == GetThreadLocale());
  }
  // Whether the entry holds exactly the text's units, whatever its locale.
  static bool SameText(const Entry& entry, const WCHAR* text) noexcept {
    if (entry.length == 0) {
      return false;
    }
    for (int i = 0; i < entry.length; ++i) {
      if (text[i] != entry.wide[i]) {
        return false;
      }
    }
    return text[entry.length] == 0;
  }
  // The position after the last answer's, where a host asking the kept
  // names in turn finds its next one.
  int NextAfterLast() const noexcept { return m_lastFound + 1 < kKept ? m_lastFound + 1 : 0; }
  // Keeps the text, of `length` units (less than kWideCapacity) and `hash`,
  // in place of the name kept longest ago.
  [[nodiscard]] HRESULT Keep(const WCHAR* text, int length, uint32_t hash, bool ascii,
                             QuerySlot** slot) noexcept;
  // Makes `position` the last answer.
  void Found(int position) noexcept {
    if (position != m_lastFound) {
      m_foundBefore = m_lastFound;
      m_lastFound = position;
    }
  }

  Entry m_entries[kKept];
  int m_lastFound = 0;    // the last answer
  int m_foundBefore = 0;  // the answer before it
  // The last answer was the name kept after the answer before it.
  bool m_inTurn = false;
  int m_nextKept = 0;  // where Keep puts the next name, in turn
};
