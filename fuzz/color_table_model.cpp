/*
 * Answers colour queries from host-supplied tables by building an index-to-colour map per
 * category. Loading a scheme builds its preload categories at once; other categories are built
 * from the on-demand table when a lookup first misses both lists, then kept in an oldest-first
 * cache. Lookups remember the last category by id, so loading, eviction and lookup must keep that
 * id in step with the two lists. NullName thrown by a search is caught in the public methods and
 * becomes a failure answer.
 */
#include "fuzz/color_table_model.h"

#include "connector/color/builtin_tables.h"

ColorTableModel::ColorTableModel(unsigned cacheLimit)
    : m_cacheLimit(cacheLimit),
      m_schemeNames(&g_builtinSchemeNameTable),
      m_preloadTable(&g_builtinPreloadTable),
      m_onDemandTable(&g_builtinOnDemandTable) {}

bool ColorTableModel::IsResourceId(const void* text) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(text);
  return value >= 1 && value <= 0xFFFF;
}

std::string ColorTableModel::TextOf(const char* text) {
  if (text == nullptr || IsResourceId(text)) {
    return std::string();
  }
  return text;
}

bool ColorTableModel::Equal(const std::string& text, const char* rowName) {
  // The throw comes only when the search reaches this row: a match in an earlier row returns
  // first, so a null name further down goes unnoticed.
  if (rowName == nullptr) {
    throw NullName();
  }
  return text == TextOf(rowName);
}

int ColorTableModel::FindScheme(const SchemeTable* table, const std::string& name) {
  if (table == nullptr) {
    return -1;
  }
  for (int32_t i = 0; i < table->count; ++i) {
    if (Equal(name, table->rows[i].name)) {
      return i;
    }
  }
  return -1;
}

const CategoryColors* ColorTableModel::FindCategory(const SchemeColors& scheme,
                                                    const std::string& name) {
  for (int32_t i = 0; i < scheme.count; ++i) {
    if (Equal(name, scheme.rows[i].name)) {
      return &scheme.rows[i];
    }
  }
  return nullptr;
}

bool ColorTableModel::Build(const CategoryColors& row, Category* category) {
  category->name = TextOf(row.name);
  // The counter is not reset by a scheme load, and a failed build also uses up a number, so an id
  // is not handed out twice while the counter lasts.
  category->id = m_nextId++;
  for (int32_t i = 0; i < row.count; ++i) {
    // emplace refuses an index already in the map. The category is then half filled, and both
    // callers drop it.
    if (!category->colors.emplace(row.rows[i].index, row.rows[i].param).second) {
      return false;
    }
  }
  return true;
}

ColorTableModel::Category* ColorTableModel::Find(std::vector<Category>& categories,
                                                 const std::string& name) {
  for (Category& category : categories) {
    if (category.name == name) {
      return &category;
    }
  }
  return nullptr;
}

ColorTableModel::Category* ColorTableModel::Current() {
  for (std::vector<Category>* categories : {&m_preloaded, &m_cache}) {
    for (Category& category : *categories) {
      if (category.id == m_current) {
        return &category;
      }
    }
  }
  return nullptr;
}

void ColorTableModel::RemoveOldestCached() {
  // front() needs a non-empty cache, which both callers check first. Forgetting the id here keeps
  // Current() from searching for an erased category.
  if (m_current == m_cache.front().id) {
    m_current = -1;
  }
  m_cache.erase(m_cache.begin());
}

int ColorTableModel::LoadScheme() {
  // Old categories go before the search, so a missing scheme or a NullName leaves both lists
  // empty. A failure in a later row keeps the categories already added.
  m_preloaded.clear();
  m_cache.clear();
  m_current = -1;
  const int scheme = FindScheme(m_preloadTable, m_scheme);
  if (scheme < 0) {
    return 0;
  }
  const SchemeColors& row = m_preloadTable->rows[scheme];
  for (int32_t i = 0; i < row.count; ++i) {
    Category category;
    if (!Build(row.rows[i], &category)) {
      return 0;
    }
    if (Find(m_preloaded, category.name) != nullptr) {
      return 0;
    }
    m_preloaded.push_back(category);
  }
  return 1;
}

int ColorTableModel::Initialize() {
  m_scheme = m_defaultScheme;
  try {
    return LoadScheme();
  } catch (const NullName&) {
    return 0;
  }
}

int ColorTableModel::SetScheme(const char* name) {
  if (name == nullptr) {
    return 0;
  }
  const std::string text = TextOf(name);
  if (m_scheme == text) {
    return 1;
  }
  // The name is stored before loading and stays after a failed load, so a repeat call with it
  // returns 1 above without loading.
  m_scheme = text;
  try {
    return LoadScheme();
  } catch (const NullName&) {
    return 0;
  }
}

bool ColorTableModel::LoadCategoryOnDemand(const std::string& name) {
  // The on-demand table as it stands now, under the scheme as GetScheme
  // reports it.
  const int scheme = FindScheme(m_onDemandTable, m_scheme);
  if (scheme < 0) {
    return false;
  }
  const CategoryColors* row = FindCategory(m_onDemandTable->rows[scheme], name);
  if (row == nullptr) {
    return false;
  }
  Category category;
  if (!Build(*row, &category)) {
    return false;
  }
  // The cache evicts its oldest entry only once it holds more than the
  // limit, so it holds up to limit + 1 categories.
  if (m_cache.size() > m_cacheLimit) {
    RemoveOldestCached();
  }
  if (Find(m_cache, category.name) != nullptr) {
    return false;
  }
  m_cache.push_back(category);
  return true;
}

int ColorTableModel::LookupColor(const std::string& name, int32_t index, COLORREF* color) {
  if (m_current == -1 || name != m_lastCategory) {
    // Cleared first, so that a miss or a NullName leaves no category remembered.
    m_current = -1;
    Category* found = Find(m_preloaded, name);
    if (found == nullptr) {
      found = Find(m_cache, name);
    }
    if (found == nullptr) {
      if (!LoadCategoryOnDemand(name)) {
        return 0;
      }
      found = &m_cache.back();
    }
    m_current = found->id;
    m_lastCategory = name;
  }
  // Not null here: the id was either just set from a listed category or has survived since, as
  // eviction and scheme loads reset it. System colours are resolved at each query, not when the
  // map is built.
  const Category* current = Current();
  const std::map<int32_t, ColorParam>::const_iterator entry = current->colors.find(index);
  if (entry == current->colors.end()) {
    return 0;
  }
  *color = entry->second.kind == kSystemColorKind
               ? GetSysColor(static_cast<int>(entry->second.value))
               : entry->second.value;
  return 1;
}

int ColorTableModel::GetColor(const OLECHAR* category, int32_t index, COLORREF* color) {
  // The text up to the first NUL; the fuzz target hands in ASCII only, which
  // every ANSI code page narrows to the same bytes.
  std::string text;
  if (category != nullptr && !IsResourceId(category)) {
    for (const OLECHAR* unit = category; *unit != 0; ++unit) {
      text.push_back(static_cast<char>(*unit));
    }
  }
  const bool empty = text.empty();
  const std::string common = "NCAll_Common";
  try {
    if (LookupColor(empty ? common : text, index, color) != 0) {
      return 1;
    }
    // An empty name has already been looked up as the common category, so it is not tried twice. A
    // named category falls back when either it or the index is missing.
    return !empty && LookupColor(common, index, color) != 0 ? 1 : 0;
  } catch (const NullName&) {
    return 0;
  }
}

int ColorTableModel::TrimCache(unsigned count) {
  // Returning here also keeps the unsigned subtraction below from wrapping.
  if (count >= m_cacheLimit) {
    return 0;
  }
  // The number removed depends on the limit, not on the cache's size: limit 4 and count 1 remove
  // up to three.
  for (unsigned i = 0; i < m_cacheLimit - count && !m_cache.empty(); ++i) {
    RemoveOldestCached();
  }
  return 0;
}

int ColorTableModel::GetSchemeIndex(const char* name) const {
  try {
    return FindScheme(m_onDemandTable, TextOf(name));
  } catch (const NullName&) {
    return -1;
  }
}

int ColorTableModel::GetSchemeCount() const {
  // A null table or a negative count gives 0, so the index checks in the two name getters also
  // guard their table access.
  return m_schemeNames != nullptr && m_schemeNames->count > 0 ? m_schemeNames->count : 0;
}

const char* ColorTableModel::GetSchemeName(int index) const {
  return index >= 0 && index < GetSchemeCount() ? m_schemeNames->rows[index].name : nullptr;
}

const char* ColorTableModel::GetSchemeDisplayName(int index) const {
  return index >= 0 && index < GetSchemeCount() ? m_schemeNames->rows[index].displayName : nullptr;
}
