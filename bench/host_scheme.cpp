/*
 * Builds a scheme as layers of records that point into the strings and vectors of the object
 * itself. The containers are filled first and the records pointed at them afterwards, and neither
 * may change size later.
 */
#include "bench/host_scheme.h"

#include <cstdio>

HostScheme::HostScheme(int categoryCount, int rowCount, const std::string& schemeName)
    : m_schemeName(schemeName),
      m_names(static_cast<size_t>(categoryCount)),
      m_rows(static_cast<size_t>(categoryCount)),
      m_categories(static_cast<size_t>(categoryCount)),
      m_scheme(),
      m_table() {
  for (int c = 0; c < categoryCount; ++c) {
    char name[16];
    std::snprintf(name, sizeof(name), "Host%04d", c);
    m_names[c] = name;
    for (int index = 1; index <= rowCount; ++index) {
      // Scheme name length, category and index go into separate bits: "Normal" (6 letters),
      // category 1 and index 2 give 0x600102. The mask drops the length's bits from 16 up, so
      // lengths of 1 and 17 give the same colours.
      const DWORD value = (static_cast<DWORD>(schemeName.size()) << 20 ^
                           static_cast<DWORD>(c) << 8 ^ static_cast<DWORD>(index)) &
                          0x00FFFFFF;
      m_rows[c].push_back(
          ColorEntry{static_cast<NCAColorIndex>(index), ColorParam{kFixedColorKind, value}});
    }
    // Taken only now, because a push_back could still have moved the rows.
    m_categories[c] = CategoryColors{m_names[c].c_str(), m_rows[c].data(), rowCount};
  }
  m_scheme = SchemeColors{m_schemeName.c_str(), m_categories.data(), categoryCount};
  m_table = SchemeTable{&m_scheme, 1};
}

HostScheme::HostScheme(const std::string& categoryName, const CategoryColors& rows)
    : m_schemeName("Normal"),
      m_names{categoryName},
      m_rows{std::vector<ColorEntry>(rows.rows, rows.rows + rows.count)},
      m_categories(1),
      m_scheme(),
      m_table() {
  m_categories[0] = CategoryColors{m_names[0].c_str(), m_rows[0].data(), rows.count};
  m_scheme = SchemeColors{m_schemeName.c_str(), m_categories.data(), 1};
  m_table = SchemeTable{&m_scheme, 1};
}
