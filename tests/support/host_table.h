// HostTable: a colour table of the host's own, as a host hands it to a colour
// table: one scheme, "Normal", of categories added in order. The object owns
// every record it points to and is neither copied nor moved, so the library
// may read it for as long as the object lives. Adding allocates; installing
// and reading it does not.
#pragma once

#include <initializer_list>
#include <vector>

#include "connector/color/color_records.h"

class HostTable {
 public:
  HostTable() noexcept = default;
  // The common case: one category with one fixed colour at index 1.
  HostTable(const char* category, COLORREF color) { Add(category, color); }

  HostTable(const HostTable&) = delete;
  HostTable& operator=(const HostTable&) = delete;

  // A category with one fixed colour at index 1.
  HostTable& Add(const char* category, COLORREF color) {
    return Add(category, {{static_cast<NCAColorIndex>(1), {kFixedColorKind, color}}});
  }
  // A category with the rows as given, in order (repeats and odd kinds too).
  HostTable& Add(const char* category, std::initializer_list<ColorEntry> rows) {
    m_rows.emplace_back(rows);
    m_names.push_back(category);
    Link();
    return *this;
  }

  const SchemeTable* Table() const noexcept { return &m_table; }
  // The fixed colour at index 1 of the n-th category added (from 0).
  COLORREF FirstColor(int category) const {
    return m_rows.at(static_cast<size_t>(category))[0].param.value;
  }

 private:
  // Points the records at the rows again after an addition moved them.
  void Link() {
    m_categories.clear();
    for (size_t i = 0; i < m_rows.size(); ++i) {
      m_categories.push_back(
          CategoryColors{m_names[i], m_rows[i].data(), static_cast<int32_t>(m_rows[i].size())});
    }
    m_scheme = SchemeColors{"Normal", m_categories.data(),
                            static_cast<int32_t>(m_categories.size())};
    m_table = SchemeTable{&m_scheme, 1};
  }

  std::vector<std::vector<ColorEntry>> m_rows;
  std::vector<const char*> m_names;
  std::vector<CategoryColors> m_categories;
  SchemeColors m_scheme = {"Normal", nullptr, 0};
  SchemeTable m_table = {&m_scheme, 1};
};
