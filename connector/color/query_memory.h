// QueryMemory: what a colour table remembers of its recent queries, so that a
// host painting the same few categories over and over is answered from
// memory. It keeps:
//
// - the names of recent categories, each with the host's wide text it was
//   converted from, so that matching the host's text finds the narrow name
//   without converting it again or making a string; the common category,
//   "NCAll_Common", is kept for good;
// - for each kept name, what the table's category maps answered for it: its
//   ColorMap, or that neither map holds it;
//
// Only what the library built is remembered: the maps are the table's own
// and tell this memory of every change. Nothing is remembered of the host's
// tables (which categories they hold, which cannot be built, where a
// scheme's row is), since a host may change its rows in place or replace a
// table at the same address between two queries: a category found in
// neither map is looked for in the on-demand table as it stands.
// - the current category: the map of the last category used, found again by
//   the address of its name's storage alone, since a name handed in again is
//   the value it was last time.
//
// It is the watcher of both category maps, so nothing remembered here
// outlives what it stands for; and when a kept name gives its place to
// another, whatever was remembered under the old name's address goes too.
#pragma once

#include <cstdint>

#include "connector/base/platform.h"
#include "connector/color/category_map_watcher.h"
#include "connector/color/color_map.h"
#include "connector/text/istring.h"

// The colour table's cache limit. The cache holds one category more than it.
constexpr unsigned int kCategoryCacheLimit = 5;

class QueryMemory final : public CategoryMapWatcher {
 public:
  // Room for a name's wide text; longer names are converted at every query.
  static constexpr int kWideCapacity = 64;
  // Every category the cache holds, with a preloaded one and one more
  // between them, is found without a conversion.
  static constexpr int kKept = static_cast<int>(kCategoryCacheLimit) + 1 + 2;

  // Holds no names yet: NameCommon gives it the common one.
  QueryMemory() noexcept = default;
  QueryMemory(const QueryMemory&) = delete;
  QueryMemory& operator=(const QueryMemory&) = delete;

  // Names the common category, once, before any query; E_OUTOFMEMORY.
  HRESULT NameCommon(const char* commonName) noexcept;
  const IStringT& CommonName() const noexcept { return m_common.name; }

  // The kept name of exactly this host text (not empty; read up to its first
  // NUL) in *name. Text that is not ASCII matches only under the thread
  // locale it was converted under, since the locale decides its bytes. A
  // text that no kept name has is converted under the thread's locale and
  // kept in place of the name kept longest ago; a current category of the
  // name replaced stops being current. *name is null when the text is too
  // long to keep or converts to nothing: the caller converts it itself.
  // E_OUTOFMEMORY keeps every name as it was.
  HRESULT NameOfHostText(const WCHAR* text, const IStringT** name) noexcept {
    // A host paints one category again and again, two in turn, or many in
    // turn: the last two answers first, unless the host asks in turn.
    if (m_inTurn) {
      return NameOfOtherHostText(text, name);
    }
    Entry& last = m_entries[m_lastFound];
    if (Matches(last, text)) {
      *name = &last.recalled.name;
      return S_OK;
    }
    const int before = m_foundBefore;
    if (Matches(m_entries[before], text)) {
      Found(before);
      *name = &m_entries[before].recalled.name;
      return S_OK;
    }
    return NameOfOtherHostText(text, name);
  }

  // The map of the category, when it is remembered: the current category's
  // (matched by its name's storage), or the one remembered for a kept name of
  // that storage, which becomes current. Null when none is remembered; then
  // no category is current.
  const ColorMap* Recall(const IStringT& category) noexcept {
    const char* text = category.GetString();
    if (m_currentColors != nullptr && text == m_currentText) {
      return m_currentColors;
    }
    // Inline, as ByNameStorage's look at the name found last is: a host
    // painting two categories in turn switches to it at every query.
    const Recalled* known = ByNameStorage(text);
    if (known == nullptr || known->colors == nullptr) {
      m_currentColors = nullptr;
      return nullptr;
    }
    m_currentColors = known->colors;
    m_currentText = text;
    return m_currentColors;
  }
  // Whether the category maps were found to hold nothing for a kept name of
  // this storage, and have not changed since.
  bool KnownAbsent(const IStringT& category) noexcept;
  // The category maps hold nothing for the category: remembered for a kept
  // name of its storage until they change.
  void RememberAbsent(const IStringT& category) noexcept;
  // Makes the category current with its map, which one of the category maps
  // holds; remembered for a kept name of its storage too.
  void MakeCurrent(const IStringT& category, const ColorMap& colors) noexcept;

  // CategoryMapWatcher.
  void ColorsRemoved(const CategoryMap& from, const ColorMap& colors) noexcept override;
  void CategoryAdded(const IStringT& name) noexcept override;

 private:
  // A name with what the category maps answered for it.
  struct Recalled {
    IStringT name;
    // name's text pointer, read without a call.
    const char* text = "";
    // Not owned: a map that one of the category maps holds for the name;
    // null when none is remembered.
    const ColorMap* colors = nullptr;
    // While colors is null: neither category map holds the name.
    bool absent = false;
  };
  // A kept name with the host's text it came from.
  struct Entry {
    Recalled recalled;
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
    if (entry.length == 0) {
      return false;
    }
    for (int i = 0; i < entry.length; ++i) {
      if (text[i] != entry.wide[i]) {
        return false;
      }
    }
    return text[entry.length] == 0 && (entry.locale == 0 || entry.locale == GetThreadLocale());
  }
  // The position after the last answer's, where a host asking the kept
  // names in turn finds its next one.
  int NextAfterLast() const noexcept { return m_lastFound + 1 < kKept ? m_lastFound + 1 : 0; }
  // NameOfHostText past the last two answers, or in their place while the
  // host asks in turn: the name kept after the last answer first.
  HRESULT NameOfOtherHostText(const WCHAR* text, const IStringT** name) noexcept;
  // Keeps the text, of `length` units (less than kWideCapacity) and `hash`,
  // as NameOfHostText says.
  HRESULT Keep(const WCHAR* text, int length, uint32_t hash, bool ascii,
               const IStringT** kept) noexcept;
  // The kept name (the common one included) whose text has exactly this
  // address, which no other name shares; null for any other text.
  Recalled* ByNameStorage(const char* text) noexcept {
    // As a rule, the query in hand named the category found last.
    Entry& last = m_entries[m_lastFound];
    if (last.recalled.text == text && last.length != 0) {
      return &last.recalled;
    }
    return ByOtherNameStorage(text);
  }
  // ByNameStorage past the name found last.
  Recalled* ByOtherNameStorage(const char* text) noexcept;
  // Makes `position` the last answer of NameOfHostText.
  void Found(int position) noexcept {
    if (position != m_lastFound) {
      m_foundBefore = m_lastFound;
      m_lastFound = position;
    }
  }

  Entry m_entries[kKept];
  Recalled m_common;
  int m_lastFound = 0;    // NameOfHostText's last answer
  int m_foundBefore = 0;  // the answer before it
  // The last answer was the name kept after the answer before it.
  bool m_inTurn = false;
  int m_nextKept = 0;  // where Keep puts the next name, in turn

  // The current category's map; null when no category is current. Not
  // owned: it always points into one of the category maps, which tell this
  // before it goes.
  const ColorMap* m_currentColors = nullptr;
  // The text pointer of the current category's name. Its storage is kept
  // alive by a kept name or, when none keeps it, by m_currentName.
  const char* m_currentText = "";
  // The current category's name when no kept name holds it; meaningless
  // otherwise.
  IStringT m_currentName;
};
