/*
 * Answers colour queries from nested maps that the constructor fills from a scheme. A query
 * narrows its category name, looks for the index there and falls back to the common category, so
 * the cost of conversion and string lookup is paid on every call.
 */
#include "bench/peer_table.h"

namespace {

const char kCommonCategory[] = "NCAll_Common";

// The first call only asks for the size, which includes the NUL: 7 for "Dialog" in a single-byte
// code page, of which 6 are kept. A size of 0 (failure) or 1 (no text) gives an empty string.
std::string Narrow(const WCHAR* text) {
  const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) {
    return std::string();
  }
  std::string narrow(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, &narrow[0], size, nullptr, nullptr);
  narrow.resize(static_cast<size_t>(size - 1));
  return narrow;
}

}  // namespace

PeerTable::PeerTable(const SchemeColors& scheme) {
  for (int32_t c = 0; c < scheme.count; ++c) {
    const CategoryColors& category = scheme.rows[c];
    std::map<int32_t, ColorParam>& colors = m_categories[category.name];
    for (int32_t row = 0; row < category.count; ++row) {
      // emplace keeps the first row when an index occurs twice, also across two categories of the
      // same name.
      colors.emplace(category.rows[row].index, category.rows[row].param);
    }
  }
}

// A null or empty category goes straight to the common one; a known category that lacks the index
// falls back as well.
int PeerTable::GetColor(BSTR category, NCAColorIndex index, COLORREF* color) {
  const bool empty = category == nullptr || category[0] == 0;
  if (!empty && Lookup(Narrow(category), index, color)) {
    return 1;
  }
  return Lookup(kCommonCategory, index, color) ? 1 : 0;
}

// Leaves `color` untouched on a miss. System colours are resolved at each query, so they follow
// the current system setting.
bool PeerTable::Lookup(const std::string& category, NCAColorIndex index, COLORREF* color) const {
  const auto found = m_categories.find(category);
  if (found == m_categories.end()) {
    return false;
  }
  const auto entry = found->second.find(index);
  if (entry == found->second.end()) {
    return false;
  }
  *color = entry->second.kind == kSystemColorKind
               ? GetSysColor(static_cast<int>(entry->second.value))
               : entry->second.value;
  return true;
}
