#include "connector/color/recent_categories.h"

const IStringT& RecentCategories::Intern(const InlineNarrowText& text) {
  // Most queries name the category of the query before.
  for (int step = 0; step < kKept; ++step) {
    const int position = (m_lastFound + step) % kKept;
    const Entry& entry = m_entries[position];
    if (text.SameBytes(entry.text, entry.length)) {
      m_lastFound = position;
      return m_entries[position].name;
    }
  }
  const int position = m_nextMade;
  Entry& entry = m_entries[position];
  entry.name = text.GetString();
  entry.text = entry.name.GetString();
  entry.length = entry.name.GetLength();
  entry.ascii = true;
  for (int i = 0; i < entry.length; ++i) {
    entry.ascii = entry.ascii && static_cast<unsigned char>(entry.text[i]) < 0x80;
  }
  entry.colors = nullptr;  // whatever it held was another name's
  m_nextMade = (position + 1) % kKept;
  m_lastFound = position;
  return entry.name;
}

const IStringT* RecentCategories::FindOther(const WCHAR* text) noexcept {
  for (int step = 1; step < kKept; ++step) {
    const int position = (m_lastFound + step) % kKept;
    if (IsAsciiOf(text, m_entries[position])) {
      m_lastFound = position;
      return &m_entries[position].name;
    }
  }
  return nullptr;
}

bool RecentCategories::KnownApart(const char* leftText, const char* rightText) const noexcept {
  // Intern never keeps two entries with the same bytes.
  const Entry* leftEntry = EntryOf(leftText);
  const Entry* rightEntry = EntryOf(rightText);
  return leftEntry != nullptr && rightEntry != nullptr && leftEntry != rightEntry &&
         leftEntry->ascii && rightEntry->ascii;
}

ColorMap* RecentCategories::ColorsOf(const char* text) const noexcept {
  const Entry* entry = EntryOf(text);
  return entry != nullptr ? entry->colors : nullptr;
}

void RecentCategories::RememberColors(const char* text, ColorMap* colors) noexcept {
  Entry* entry = const_cast<Entry*>(EntryOf(text));
  if (entry != nullptr) {
    entry->colors = colors;
  }
}

void RecentCategories::ForgetColors() noexcept {
  for (Entry& entry : m_entries) {
    entry.colors = nullptr;
  }
}

const RecentCategories::Entry* RecentCategories::EntryOf(const char* text) const noexcept {
  for (const Entry& entry : m_entries) {
    // An entry without a name has the empty text, which every empty value
    // shares: it holds no value of its own.
    if (entry.text == text && entry.length != 0) {
      return &entry;
    }
  }
  return nullptr;
}
