#include "connector/color/kept_names.h"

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

HRESULT KeptNames::SlotOfHostText(const WCHAR* text, QuerySlot** slot) noexcept {
  *slot = nullptr;
  // The usual answers first, found without measuring the text: the last two
  // answers, unless the host asks in turn; the name kept after the last
  // answer; and while the host asks in turn, the last two after it.
  if (!m_inTurn) {
    for (const int position : {m_lastFound, m_foundBefore}) {
      if (Matches(m_entries[position], text)) {
        Found(position);
        *slot = &m_entries[position].slot;
        return S_OK;
      }
    }
  }
  const int next = NextAfterLast();
  if (Matches(m_entries[next], text)) {
    m_inTurn = true;
    Found(next);
    *slot = &m_entries[next].slot;
    return S_OK;
  }
  if (m_inTurn) {
    for (const int position : {m_lastFound, m_foundBefore}) {
      if (Matches(m_entries[position], text)) {
        m_inTurn = false;
        Found(position);
        *slot = &m_entries[position].slot;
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
    Entry& entry = m_entries[position];
    if (entry.length == length && entry.hash == hash && Matches(entry, text)) {
      Found(position);
      *slot = &entry.slot;
      return S_OK;
    }
  }
  return Keep(text, length, hash, ascii, slot);
}

HRESULT KeptNames::Keep(const WCHAR* text, int length, uint32_t hash, bool ascii,
                        QuerySlot** slot) noexcept {
  // Read before converting: the locale that the conversion is made under.
  const LCID locale = ascii ? 0 : GetThreadLocale();
  const int position = m_nextKept;
  Entry& entry = m_entries[position];
  // Converted into the old name's storage when nothing else holds it, so
  // that a host naming more categories than are kept costs no allocation.
  // A failure leaves the old name as it was.
  OVC_RETURN_IF_FAILED(ascii ? entry.slot.name.AssignAscii(text, length)
                             : entry.slot.name.Assign(text));
  // Whatever was remembered here was the old name's.
  entry.slot.Forget();
  if (entry.slot.name.IsEmpty()) {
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
  *slot = &entry.slot;
  return S_OK;
}
