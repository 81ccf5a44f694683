// RecentCategories: the category names of a colour table's last few queries,
// each with the ColorMap that the table's category maps held for it when it
// was last looked up there.
//
// A host that paints keeps naming the same few categories. Holding their
// names lets a query reuse the value it had before instead of making a new
// string, and holding what the maps answered lets a change of category skip
// asking them again while they are unchanged: the answer could not differ.
#pragma once

#include "connector/color/color_map.h"
#include "connector/text/inline_narrow_text.h"
#include "connector/text/istring.h"

class RecentCategories {
 public:
  // A value with exactly the bytes of `text` (which must hold a name): a
  // kept one when one has them, else a new one kept in place of the one made
  // longest ago. The reference stays valid until the next call. Throws
  // E_OUTOFMEMORY as IStringT does, keeping every name as it was.
  const IStringT& Intern(const InlineNarrowText& text);
  // A kept name when the wide text is ASCII text with exactly its bytes
  // (every code page converts ASCII to the same bytes); null otherwise.
  // Reads the host's text in place, without converting it, and looks at the
  // name answered last first.
  const IStringT* Find(const WCHAR* text) noexcept {
    const Entry& last = m_entries[m_lastFound];
    return IsAsciiOf(text, last) ? &last.name : FindOther(text);
  }

  // The map remembered for this very value (one that Intern handed out), or
  // null when there is none.
  ColorMap* ColorsOf(const IStringT& name) const noexcept;
  // Remembers what the category maps hold for this very value; nothing when
  // the value is not one that Intern handed out.
  void RememberColors(const IStringT& name, ColorMap* colors) noexcept;
  // Drops every remembered map, keeping the names. The owner calls this
  // whenever either of its category maps changes, so that no map remembered
  // here is ever one that was freed, or one that the maps would not find now.
  void ForgetColors() noexcept;

 private:
  struct Entry {
    IStringT name;
    // The name's own text and length, read without a call.
    const char* text = "";
    int length = 0;
    // Not owned: a map held by the owner's category maps; null when none is
    // remembered.
    ColorMap* colors = nullptr;
  };

  // Whether the wide text is ASCII with exactly the entry's bytes.
  static bool IsAsciiOf(const WCHAR* text, const Entry& entry) noexcept {
    if (entry.length == 0) {
      return false;  // no name kept here yet
    }
    for (int i = 0;; ++i) {
      const WCHAR unit = text[i];
      if (unit >= 0x80 || unit != static_cast<unsigned char>(entry.text[i])) {
        return false;
      }
      if (unit == 0) {
        return true;
      }
    }
  }
  // Find, past the name answered last.
  const IStringT* FindOther(const WCHAR* text) noexcept;
  // The entry holding this very value (the same storage), or null.
  const Entry* EntryOf(const IStringT& name) const noexcept;

  // Enough for a host that paints a few categories in turn.
  static const int kKept = 4;

  Entry m_entries[kKept];
  int m_lastFound = 0;  // where Intern's search starts: its last answer
  int m_nextMade = 0;   // where Intern puts the next new name, in turn
};
