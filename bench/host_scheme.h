// A scheme of a host's own: either generated, a number of categories
// ("Host0000", "Host0001", ...) with the same number of fixed-colour rows each
// (indices 1 to the row count), under a given scheme name, or one category of
// given rows under a given narrow name in "Normal". It owns its rows and
// names, and stays unchanged while a colour table holds it.
#pragma once

#include <string>
#include <vector>

#include "connector/color/color_records.h"

class HostScheme {
 public:
  // The length of the scheme name goes into the colours, so that schemes
  // whose names differ in length answer differently.
  HostScheme(int categoryCount, int rowCount, const std::string& schemeName = "Normal");
  HostScheme(const std::string& categoryName, const CategoryColors& rows);
  HostScheme(const HostScheme&) = delete;
  HostScheme& operator=(const HostScheme&) = delete;

  const SchemeColors& Scheme() const { return m_scheme; }
  const SchemeTable& Table() const { return m_table; }
  const std::string& CategoryName(int position) const { return m_names[position]; }
  // The names of the first `count` categories, in order.
  std::vector<std::string> CategoryNames(int count) const {
    return std::vector<std::string>(m_names.begin(), m_names.begin() + count);
  }
  int CategoryCount() const { return static_cast<int>(m_names.size()); }

 private:
  std::string m_schemeName;
  std::vector<std::string> m_names;
  std::vector<std::vector<ColorEntry>> m_rows;
  std::vector<CategoryColors> m_categories;
  SchemeColors m_scheme;
  SchemeTable m_table;
};
