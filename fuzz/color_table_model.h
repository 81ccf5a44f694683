// The reference model of the colour table for the differential fuzz target:
// the same rules, written the plain way (vectors searched from the front, one
// map per built category, an identity number standing for the remembered
// category's map), so that each answer of the real table can be checked
// against it. A null name that reaches a comparison raises NullName, as the
// string layer raises E_FAIL, and ends the method at the state reached.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "connector/base/platform.h"
#include "connector/color/color_records.h"

class ColorTableModel {
 public:
  struct NullName {};

  ColorTableModel() = default;

  int Initialize();
  // category: nullopt stands for a null BSTR.
  int GetColor(const std::optional<std::string>& category, int32_t index, COLORREF* color);
  int SetScheme(const char* name);
  int TrimCache(unsigned count);
  int GetSchemeIndex(const char* name) const;
  int GetSchemeCount() const;
  const char* GetSchemeName(int index) const;
  const char* GetSchemeDisplayName(int index) const;
  void SetDefaultScheme(const char* name) { m_defaultScheme = name != nullptr ? name : ""; }
  const std::string& Scheme() const { return m_scheme; }
  const std::string& DefaultScheme() const { return m_defaultScheme; }
  unsigned CacheLimit() const { return kCacheLimit; }

  void SetSchemeNameTable(const SchemeNameTable* table) { m_schemeNames = table; }
  void SetPreloadTable(const SchemeTable* table) { m_preloadTable = table; }
  void SetOnDemandTable(const SchemeTable* table) { m_onDemandTable = table; }

 private:
  static const unsigned kCacheLimit = 5;

  struct Category {
    std::string name;
    int id;  // stands for the map's address: the remembered map is this one
    std::map<int32_t, ColorParam> colors;
  };

  static bool Equal(const std::string& text, const char* name);
  static const SchemeColors* FindScheme(const SchemeTable* table, const std::string& name);
  static const CategoryColors* FindCategory(const SchemeColors* scheme, const std::string& name);
  bool Build(const CategoryColors& row, Category* category);
  int LoadScheme();
  int LookupColor(const std::string& name, int32_t index, COLORREF* color);
  Category* Find(std::vector<Category>& categories, const std::string& name);
  Category* Current();
  void Forget(const Category& category);

  std::string m_scheme = "Normal";
  std::string m_defaultScheme = "Normal";
  std::string m_lastCategory;
  int m_current = -1;  // id of the remembered category's map; -1 for none
  int m_nextId = 0;
  std::vector<Category> m_preloaded;
  std::vector<Category> m_cache;  // oldest first
  const SchemeNameTable* m_schemeNames = nullptr;
  const SchemeTable* m_preloadTable = nullptr;
  const SchemeTable* m_onDemandTable = nullptr;
};
