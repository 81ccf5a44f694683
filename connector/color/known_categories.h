// KnownCategories: the category names that a colour table's recent queries
// used, each kept with the host's wide text it came from, and with what the
// table's category maps answered for it: its ColorMap, or that neither map
// holds it. The common category is kept here too, for good.
//
// A host that paints names the same few categories over and over. Matching
// the host's text against a kept one finds the narrow name without converting
// it again or making a string, and the remembered answer spares asking the
// maps again while they have not changed. The maps tell the colour table of
// every change, and the table tells this (ForgetColors, ForgetAbsences), so
// nothing remembered here outlives what it stands for.
#pragma once

#include <cstdint>
#include <utility>

#include "connector/base/platform.h"
#include "connector/color/color_map.h"
#include "connector/text/istring.h"

class KnownCategories {
 public:
  struct Category {
    IStringT name;
    // name's text pointer, read without a call.
    const char* text = "";
    // Not owned: a map that one of the table's category maps holds for the
    // name; null when none is remembered.
    const ColorMap* colors = nullptr;
    // While colors is null: neither category map holds the name.
    bool absent = false;
  };

  // Room for a name's wide text; longer names are converted at every query.
  static constexpr int kCapacity = 64;

  KnownCategories() noexcept = default;
  // Names the common category; E_OUTOFMEMORY.
  HRESULT MakeCommon(const char* commonName) noexcept;
  KnownCategories(const KnownCategories&) = delete;
  KnownCategories& operator=(const KnownCategories&) = delete;

  Category& Common() noexcept { return m_common; }

  // The kept category of exactly this wide text (not empty; read up to its
  // first NUL), or null. Text that is not ASCII matches only under the thread
  // locale it was converted under, since the locale decides its bytes.
  Category* Find(const WCHAR* text) noexcept {
    // The last two answers first: a host that paints names one category
    // again and again, or two in turn.
    Entry& last = m_entries[m_lastFound];
    if (Matches(last, text)) {
      return &last.category;
    }
    Entry& before = m_entries[m_foundBefore];
    if (Matches(before, text)) {
      std::swap(m_lastFound, m_foundBefore);
      return &before.category;
    }
    return FindOther(text);
  }
  // Converts the wide text under the thread's locale and keeps it in place
  // of the one kept longest ago, giving it in *kept. *kept is null when the
  // text is too long to keep, or converts to nothing: the caller converts it
  // itself. E_OUTOFMEMORY keeps every category as it was.
  HRESULT Keep(const WCHAR* text, Category** kept) noexcept;
  // The name text of the category that the next Keep replaces; null when it
  // replaces none. That text's storage may go with it.
  const char* TextKeptLongestAgo() const noexcept;

  // The kept category (the common one included) whose name has exactly this
  // text pointer, which no other name shares; null for any other text.
  Category* OfText(const char* text) noexcept {
    // As a rule, the query in hand named the category found last.
    Entry& last = m_entries[m_lastFound];
    return last.category.text == text && last.length != 0 ? &last.category : OfOtherText(text);
  }

  // Nothing may answer from `colors` any more. `nameAbsent`: the category
  // that remembered it is now in neither category map.
  void ForgetColors(const ColorMap& colors, bool nameAbsent) noexcept;
  // A name remembered as absent may have been added.
  void ForgetAbsences() noexcept;

 private:
  struct Entry {
    Category category;
    WCHAR wide[kCapacity];
    int length = 0;  // 0: nothing is kept here
    uint32_t hash = 0;
    // The thread locale of the conversion; 0 for ASCII, which every code
    // page converts to the same bytes.
    LCID locale = 0;
  };

  // Enough for the six categories that the cache holds, with a preloaded one
  // and one more between them.
  static constexpr int kKept = 8;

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
  // OfText, past the category found last.
  Category* OfOtherText(const char* text) noexcept;
  // Find, past the last two answers.
  Category* FindOther(const WCHAR* text) noexcept;
  // Makes `position` the last answer.
  void Found(int position) noexcept {
    if (position != m_lastFound) {
      m_foundBefore = m_lastFound;
      m_lastFound = position;
    }
  }
  static void Forget(Category& category, const ColorMap& colors, bool nameAbsent) noexcept;

  Entry m_entries[kKept];
  Category m_common;
  int m_lastFound = 0;    // where Find starts: its last answer
  int m_foundBefore = 0;  // the answer before it
  int m_nextKept = 0;     // where Keep puts the next name, in turn
};
