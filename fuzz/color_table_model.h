// The reference model of the colour table for the differential fuzz target:
// the same rules, written the plain way (vectors searched from the front, one
// map per built category, an identity number standing for the remembered
// category's map), so that each answer of the real table can be checked
// against it.
//
// The model keeps nothing of the host's tables but the pointers installed:
// every search reads the rows as they stand at that moment, so a host that
// changes its rows, names or counts in place, or rebuilds a table in the same
// storage, is answered from what the tables hold now. Only the maps built
// stay as they were built.
//
// Every text handed in, and every name read from a host's table, goes through
// one rule (TextOf): null is the empty text, a pointer value 1..0xFFFF is a
// string resource of this module, which has none, so the empty text too, and
// never read; anything else is its bytes. A null name in a table that a
// search reaches raises NullName, as the string layer raises E_FAIL, and ends
// the method at the state reached.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "connector/base/platform.h"
#include "connector/color/color_records.h"

class ColorTableModel {
 public:
  struct NullName {};

  // A new table: the built-in tables installed, the scheme "Normal", nothing
  // built. The cache limit is the table's own answer; the cache holds one
  // category more than it.
  explicit ColorTableModel(unsigned cacheLimit);

  // Whether a pointer value stands for a string resource instead of text.
  static bool IsResourceId(const void* text);
  // The text rule for narrow text. Never reads a resource id.
  static std::string TextOf(const char* text);

  int Initialize();
  // The category as the host hands it: a BSTR, null, or a resource id.
  int GetColor(const OLECHAR* category, int32_t index, COLORREF* color);
  int SetScheme(const char* name);
  int TrimCache(unsigned count);
  int GetSchemeIndex(const char* name) const;
  int GetSchemeCount() const;
  const char* GetSchemeName(int index) const;
  const char* GetSchemeDisplayName(int index) const;
  void SetDefaultScheme(const char* name) { m_defaultScheme = TextOf(name); }
  const std::string& Scheme() const { return m_scheme; }
  const std::string& DefaultScheme() const { return m_defaultScheme; }
  unsigned CacheLimit() const { return m_cacheLimit; }

  void SetSchemeNameTable(const SchemeNameTable* table) { m_schemeNames = table; }
  void SetPreloadTable(const SchemeTable* table) { m_preloadTable = table; }
  void SetOnDemandTable(const SchemeTable* table) { m_onDemandTable = table; }

 private:
  struct Category {
    std::string name;
    int id;  // stands for the map's address: the remembered map is this one
    std::map<int32_t, ColorParam> colors;
  };

  // Whether a row's name, as the text rule reads it, is the text; NullName
  // for a null row name.
  static bool Equal(const std::string& text, const char* rowName);
  // The first row of that name, or null; -1 when none (or no table).
  static int FindScheme(const SchemeTable* table, const std::string& name);
  static const CategoryColors* FindCategory(const SchemeColors& scheme, const std::string& name);
  // The row's colours into a new map; false at a repeated index.
  bool Build(const CategoryColors& row, Category* category);
  int LoadScheme();
  int LookupColor(const std::string& name, int32_t index, COLORREF* color);
  bool LoadCategoryOnDemand(const std::string& name);
  static Category* Find(std::vector<Category>& categories, const std::string& name);
  Category* Current();
  void RemoveOldestCached();

  unsigned m_cacheLimit;
  std::string m_scheme = "Normal";
  std::string m_defaultScheme = "Normal";
  std::string m_lastCategory;
  int m_current = -1;  // id of the remembered category's map; -1 for none
  int m_nextId = 0;
  std::vector<Category> m_preloaded;
  std::vector<Category> m_cache;  // oldest first
  const SchemeNameTable* m_schemeNames;
  const SchemeTable* m_preloadTable;
  const SchemeTable* m_onDemandTable;
};
