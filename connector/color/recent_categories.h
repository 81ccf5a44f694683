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

  // The rest know a value by its text pointer (GetString), which one storage
  // block gives to every value that shares it, and no other value has.
  //
  // True when the two texts are those of two different kept names that are
  // both ASCII: different ASCII bytes are different names in every code
  // page. False says nothing.
  bool KnownApart(const char* leftText, const char* rightText) const noexcept;
  // The map remembered for the kept name with this text, or null.
  ColorMap* ColorsOf(const char* text) const noexcept;
  // Remembers what the category maps hold for the kept name with this text;
  // nothing when no kept name has it.
  void RememberColors(const char* text, ColorMap* colors) noexcept;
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
    bool ascii = true;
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
  // The entry of the kept name with this text, or null.
  const Entry* EntryOf(const char* text) const noexcept;

  // Enough for a host that paints a few categories in turn.
  static const int kKept = 4;

  Entry m_entries[kKept];
  int m_lastFound = 0;  // where Intern's search starts: its last answer
  int m_nextMade = 0;   // where Intern puts the next new name, in turn
};
