/*
 * Resolves a colour by finding a category's built map, first among the preloaded categories, then
 * in the cache, and last by building it from the on-demand table's rows for the current scheme.
 * LoadScheme empties both lists and refills only the preloaded one, while LookupColor fills the
 * cache. Installing another table leaves built categories in place, so they go on answering with
 * the old rows. The remembered category is held as an id plus its name and must be dropped
 * whenever its entry leaves a list.
 */
#include "fuzz/color_table_model.h"

// Throws only when a search reaches the null row: with rows "A", null, "B", looking for "A"
// succeeds but "B" throws.
bool ColorTableModel::Equal(const std::string& text, const char* name) {
  if (name == nullptr) {
    throw NullName();
  }
  return text == name;
}

const SchemeColors* ColorTableModel::FindScheme(const SchemeTable* table, const std::string& name) {
  if (table == nullptr) {
    return nullptr;
  }
  for (int32_t i = 0; i < table->count; ++i) {
    if (Equal(name, table->rows[i].name)) {
      return &table->rows[i];
    }
  }
  return nullptr;
}

const CategoryColors* ColorTableModel::FindCategory(const SchemeColors* scheme,
                                                    const std::string& name) {
  for (int32_t i = 0; i < scheme->count; ++i) {
    if (Equal(name, scheme->rows[i].name)) {
      return &scheme->rows[i];
    }
  }
  return nullptr;
}

// A repeated index refuses the whole category, yet its id is still used up. A count of 0 or less
// builds an empty category and succeeds.
bool ColorTableModel::Build(const CategoryColors& row, Category* category) {
  category->name = row.name != nullptr ? row.name : "";
  category->id = m_nextId++;
  for (int32_t i = 0; i < row.count; ++i) {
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

// Searches by id because push_back and erase move the vector elements, which would leave a stored
// pointer stale.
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

void ColorTableModel::Forget(const Category& category) {
  if (m_current == category.id) {
    m_current = -1;
  }
}

// On failure the categories already built stay and still answer: rows A, B, A return 0 with A and
// B preloaded.
int ColorTableModel::LoadScheme() {
  m_preloaded.clear();
  m_cache.clear();
  m_current = -1;
  const SchemeColors* scheme = FindScheme(m_preloadTable, m_scheme);
  if (scheme == nullptr) {
    return 0;
  }
  for (int32_t i = 0; i < scheme->count; ++i) {
    Category category;
    if (!Build(scheme->rows[i], &category)) {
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
  if (m_scheme == name) {
    return 1;
  }
  // Stored before loading, so after a failed load a second call with the same name returns 1
  // without retrying.
  m_scheme = name;
  try {
    return LoadScheme();
  } catch (const NullName&) {
    return 0;
  }
}

int ColorTableModel::LookupColor(const std::string& name, int32_t index, COLORREF* color) {
  if (m_current == -1 || name != m_lastCategory) {
    // Cleared first, so a failed search leaves nothing remembered.
    m_current = -1;
    Category* found = Find(m_preloaded, name);
    if (found == nullptr) {
      found = Find(m_cache, name);
    }
    if (found == nullptr) {
      const SchemeColors* scheme = FindScheme(m_onDemandTable, m_scheme);
      if (scheme == nullptr) {
        return 0;
      }
      const CategoryColors* row = FindCategory(scheme, name);
      if (row == nullptr) {
        return 0;
      }
      Category category;
      // Built before evicting, so a refused row costs the cache nothing.
      if (!Build(*row, &category)) {
        return 0;
      }
      // The cache evicts its oldest entry only once it holds more than the
      // limit, so it holds up to limit + 1 categories.
      if (m_cache.size() > kCacheLimit) {
        Forget(m_cache.front());
        m_cache.erase(m_cache.begin());
      }
      if (Find(m_cache, category.name) != nullptr) {
        return 0;
      }
      m_cache.push_back(category);
      found = &m_cache.back();
    }
    m_current = found->id;
    m_lastCategory = name;
  }
  // Never null here: a remembered id always belongs to a listed category.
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

int ColorTableModel::GetColor(const std::optional<std::string>& category, int32_t index,
                              COLORREF* color) {
  const bool empty = !category.has_value() || category->empty();
  const std::string common = "NCAll_Common";
  try {
    if (LookupColor(empty ? common : *category, index, color) != 0) {
      return 1;
    }
    // The fallback also runs when the named category exists but lacks the index; a NullName from
    // the first lookup skips it.
    return !empty && LookupColor(common, index, color) != 0 ? 1 : 0;
  } catch (const NullName&) {
    return 0;
  }
}

// Drops the limit minus count oldest entries, whatever the cache holds: with six cached, count 3
// removes two and leaves four.
int ColorTableModel::TrimCache(unsigned count) {
  if (count >= kCacheLimit) {
    return 0;
  }
  for (unsigned i = 0; i < kCacheLimit - count && !m_cache.empty(); ++i) {
    Forget(m_cache.front());
    m_cache.erase(m_cache.begin());
  }
  return 0;
}

int ColorTableModel::GetSchemeIndex(const char* name) const {
  try {
    const SchemeColors* scheme = FindScheme(m_onDemandTable, name != nullptr ? name : "");
    return scheme != nullptr ? static_cast<int>(scheme - m_onDemandTable->rows) : -1;
  } catch (const NullName&) {
    return -1;
  }
}

int ColorTableModel::GetSchemeCount() const {
  // Null tables and negative counts become 0, so the name getters' range checks also guard the
  // table pointer.
  return m_schemeNames != nullptr && m_schemeNames->count > 0 ? m_schemeNames->count : 0;
}

const char* ColorTableModel::GetSchemeName(int index) const {
  return index >= 0 && index < GetSchemeCount() ? m_schemeNames->rows[index].name : nullptr;
}

const char* ColorTableModel::GetSchemeDisplayName(int index) const {
  return index >= 0 && index < GetSchemeCount() ? m_schemeNames->rows[index].displayName : nullptr;
}
