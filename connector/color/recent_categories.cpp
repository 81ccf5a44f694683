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

ColorMap* RecentCategories::ColorsOf(const IStringT& name) const noexcept {
  const Entry* entry = EntryOf(name);
  return entry != nullptr ? entry->colors : nullptr;
}

void RecentCategories::RememberColors(const IStringT& name, ColorMap* colors) noexcept {
  Entry* entry = const_cast<Entry*>(EntryOf(name));
  if (entry != nullptr) {
    entry->colors = colors;
  }
}

void RecentCategories::ForgetColors() noexcept {
  for (Entry& entry : m_entries) {
    entry.colors = nullptr;
  }
}

const RecentCategories::Entry* RecentCategories::EntryOf(const IStringT& name) const noexcept {
  // The empty value's text is shared by every empty value: it names no entry.
  if (name.IsEmpty()) {
    return nullptr;
  }
  const char* text = name.GetString();
  for (const Entry& entry : m_entries) {
    if (entry.text == text) {
      return &entry;
    }
  }
  return nullptr;
}
