#include "connector/color/query_memory.h"

#include "connector/base/boundary.h"

namespace {

// The text's length up to its first NUL, stopping past `limit`, a hash of
// its units, and whether they are all ASCII, in one pass. The hash only
// sorts out the kept texts that cannot match, so it is one rotation and one
// exclusive or a unit, short of a multiplication's wait.
int Measure(const WCHAR* text, int limit, uint32_t* hash, bool* ascii) noexcept {
  uint32_t value = 0;
  unsigned high = 0;
  int length = 0;
  for (; text[length] != 0 && length <= limit; ++length) {
    value = ((value << 5) | (value >> 27)) ^ text[length];
    high |= text[length];
  }
  *hash = value;
  *ascii = high < 0x80;
  return length;
}

}  // namespace

HRESULT QueryMemory::NameCommon(const char* commonName) noexcept {
  const HRESULT result = m_common.name.Assign(commonName);
  m_common.text = m_common.name.GetString();
  return result;
}

HRESULT QueryMemory::NameOfOtherHostText(const WCHAR* text, const IStringT** name) noexcept {
  *name = nullptr;
  // The usual answers that NameOfHostText did not try, found without
  // measuring the text: the name kept after the last answer, and while the
  // host asks in turn (when NameOfHostText tried nothing), the last two.
  const int next = NextAfterLast();
  if (Matches(m_entries[next], text)) {
    m_inTurn = true;
    Found(next);
    *name = &m_entries[next].recalled.name;
    return S_OK;
  }
  if (m_inTurn) {
    for (const int position : {m_lastFound, m_foundBefore}) {
      if (Matches(m_entries[position], text)) {
        m_inTurn = false;
        Found(position);
        *name = &m_entries[position].recalled.name;
        return S_OK;
      }
    }
  }
  uint32_t hash = 0;
  bool ascii = false;
  const int length = Measure(text, kWideCapacity, &hash, &ascii);
  if (length >= kWideCapacity) {
    return S_OK;  // too long to keep
  }
  for (int position = 0; position < kKept; ++position) {
    const Entry& entry = m_entries[position];
    if (entry.length == length && entry.hash == hash && Matches(entry, text)) {
      Found(position);
      *name = &m_entries[position].recalled.name;
      return S_OK;
    }
  }
  return Keep(text, length, hash, ascii, name);
}

HRESULT QueryMemory::Keep(const WCHAR* text, int length, uint32_t hash, bool ascii,
                          const IStringT** kept) noexcept {
  // Read before converting: the locale that the conversion is made under.
  const LCID locale = ascii ? 0 : GetThreadLocale();
  const int position = m_nextKept;
  Entry& entry = m_entries[position];
  if (entry.length != 0 && entry.recalled.text == m_currentText) {
    // The current name's storage may go with the name it replaces, or take
    // the new name in place.
    m_currentColors = nullptr;
  }
  // Converted into the old name's storage when nothing else holds it, so
  // that a host naming more categories than are kept costs no allocation.
  // A failure leaves the old name as it was.
  const HRESULT converted = ascii ? entry.recalled.name.AssignAscii(text, length)
                                  : entry.recalled.name.Assign(text);
  entry.recalled.text = entry.recalled.name.GetString();
  OVC_RETURN_IF_FAILED(converted);
  // Whatever was remembered here was the old name's.
  entry.recalled.colors = nullptr;
  entry.recalled.absent = false;
  if (entry.recalled.name.IsEmpty()) {
    entry.length = 0;  // nothing is kept here now
    return S_OK;
  }
  for (int i = 0; i < length; ++i) {
    entry.wide[i] = text[i];
  }
  entry.length = length;
  entry.hash = hash;
  entry.locale = locale;
  m_nextKept = (position + 1) % kKept;
  Found(position);
  *kept = &entry.recalled.name;
  return S_OK;
}

bool QueryMemory::KnownAbsent(const IStringT& category) noexcept {
  const Recalled* known = ByNameStorage(category.GetString());
  return known != nullptr && known->absent;
}

void QueryMemory::RememberAbsent(const IStringT& category) noexcept {
  if (Recalled* known = ByNameStorage(category.GetString())) {
    known->colors = nullptr;
    known->absent = true;
  }
}

void QueryMemory::MakeCurrent(const IStringT& category, const ColorMap& colors) noexcept {
  const char* text = category.GetString();
  if (Recalled* known = ByNameStorage(text)) {
    known->colors = &colors;
    known->absent = false;
  } else {
    m_currentName = category;  // nothing else keeps this name's storage
  }
  m_currentText = text;
  m_currentColors = &colors;
}

QueryMemory::Recalled* QueryMemory::ByOtherNameStorage(const char* text) noexcept {
  if (m_common.text == text) {
    return &m_common;
  }
  // An entry without a name has the empty text, which every empty value
  // shares: it stands for no name.
  for (Entry& entry : m_entries) {
    if (entry.recalled.text == text && entry.length != 0) {
      return &entry.recalled;
    }
  }
  return nullptr;
}

void QueryMemory::ColorsRemoved(const CategoryMap&, const ColorMap& colors) noexcept {
  if (m_currentColors == &colors) {
    m_currentColors = nullptr;
  }
  // A name is held by at most one category map, so the name that leaves
  // either of them is in neither.
  const auto forget = [&colors](Recalled& recalled) {
    if (recalled.colors == &colors) {
      recalled.colors = nullptr;
      recalled.absent = true;
    }
  };
  for (Entry& entry : m_entries) {
    forget(entry.recalled);
  }
  forget(m_common);
}

void QueryMemory::CategoryAdded(const IStringT& name) noexcept {
  for (Entry& entry : m_entries) {
    if (entry.recalled.absent && entry.recalled.name == name) {
      entry.recalled.absent = false;
    }
  }
  if (m_common.absent && m_common.name == name) {
    m_common.absent = false;
  }
}
