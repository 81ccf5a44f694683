/*
 * Keeps converted names in a ring of eight slots, with the common name held outside it. FindOther
 * rules slots out by length and hash before comparing text, and Keep overwrites the slot at
 * m_nextKept; both report their slot to Found, so that Find tries it first next time. Later
 * lookups go by the address of the narrow text, and the Forget methods clear remembered answers
 * but leave the names in place.
 */
#include "connector/color/known_categories.h"

#include "connector/base/boundary.h"

namespace {

// The text's length up to its first NUL, stopping past `limit`, and a hash
// of its units, in one pass.
int Measure(const WCHAR* text, int limit, uint32_t* hash) noexcept {
  uint32_t value = 2166136261u;
  int length = 0;
  // Long text stops the count at limit + 1: with a limit of 64, a text of 64 units gives 64 and a
  // longer one 65, both too long for Keep.
  for (; text[length] != 0 && length <= limit; ++length) {
    value = (value ^ text[length]) * 16777619u;
  }
  *hash = value;
  return length;
}

}  // namespace

HRESULT KnownCategories::MakeCommon(const char* commonName) noexcept {
  const HRESULT result = m_common.name.Assign(commonName);
  m_common.text = m_common.name.GetString();
  return result;
}

KnownCategories::Category* KnownCategories::FindOther(const WCHAR* text) noexcept {
  uint32_t hash = 0;
  const int length = Measure(text, kCapacity, &hash);
  for (int position = 0; position < kKept; ++position) {
    const Entry& entry = m_entries[position];
    // Equal length and hash do not prove equal text; Matches decides, and checks the locale too.
    if (entry.length == length && entry.hash == hash && Matches(entry, text)) {
      Found(position);
      return &m_entries[position].category;
    }
  }
  return nullptr;
}

HRESULT KnownCategories::Keep(const WCHAR* text, Category** kept) noexcept {
  *kept = nullptr;
  uint32_t hash = 0;
  const int length = Measure(text, kCapacity, &hash);
  if (length >= kCapacity) {
    return S_OK;
  }
  bool ascii = true;
  for (int i = 0; i < length; ++i) {
    ascii = ascii && text[i] < 0x80;
  }
  // Read before converting: the locale that the conversion is made under.
  const LCID locale = ascii ? 0 : GetThreadLocale();
  // Converted into a local first, so that a failure leaves the slot and its remembered answers
  // untouched.
  IStringT name;
  OVC_RETURN_IF_FAILED(name.Assign(text));
  if (name.IsEmpty()) {
    return S_OK;
  }
  const int position = m_nextKept;
  Entry& entry = m_entries[position];
  entry.category.name = std::move(name);
  entry.category.text = entry.category.name.GetString();
  entry.category.colors = nullptr;  // whatever it held was another name's
  entry.category.absent = false;
  for (int i = 0; i < length; ++i) {
    entry.wide[i] = text[i];
  }
  entry.length = length;
  entry.hash = hash;
  entry.locale = locale;
  // The turn moves on only once a name is stored; after slot 7 it wraps to 0.
  m_nextKept = (position + 1) % kKept;
  Found(position);
  *kept = &entry.category;
  return S_OK;
}

const char* KnownCategories::TextKeptLongestAgo() const noexcept {
  const Entry& entry = m_entries[m_nextKept];
  return entry.length != 0 ? entry.category.text : nullptr;
}

KnownCategories::Category* KnownCategories::OfOtherText(const char* text) noexcept {
  // An entry without a name has the empty text, which every empty value
  // shares: it stands for no name.
  if (m_common.text == text) {
    return &m_common;
  }
  for (Entry& entry : m_entries) {
    if (entry.category.text == text && entry.length != 0) {
      return &entry.category;
    }
  }
  return nullptr;
}

void KnownCategories::ForgetColors(const ColorMap& colors, bool nameAbsent) noexcept {
  for (Entry& entry : m_entries) {
    Forget(entry.category, colors, nameAbsent);
  }
  Forget(m_common, colors, nameAbsent);
}

void KnownCategories::ForgetAbsences() noexcept {
  for (Entry& entry : m_entries) {
    entry.category.absent = false;
  }
  m_common.absent = false;
}

void KnownCategories::Forget(Category& category, const ColorMap& colors,
                             bool nameAbsent) noexcept {
  // Compared by address: a category that remembers another map, or none, keeps its state.
  if (category.colors == &colors) {
    category.colors = nullptr;
    category.absent = nameAbsent;
  }
}
