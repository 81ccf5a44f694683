#include "connector/color/color_table_base.h"

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/base/hresult_error.h"
#include "connector/color/find_category.h"
#include "connector/text/inline_narrow_text.h"

namespace {

// The category that a query falls back to, and the one an empty query names.
const char kCommonCategory[] = "NCAll_Common";

}  // namespace

CColorTableBase::CColorTableBase()
    : m_currentColors(nullptr),
      m_preloaded(std::make_unique<CategoryMap>()),
      m_cache(std::make_unique<CategoryMap>()),
      m_schemeNames(nullptr),
      m_preloadTable(nullptr),
      m_onDemandTable(nullptr),
      m_scheme("Normal"),
      m_cacheLimit(5),
      m_commonCategory(kCommonCategory),
      m_lastCategoryText(m_lastCategory.GetString()) {}

CColorTableBase::~CColorTableBase() {
  ClearCategoryMap(*m_preloaded);
  ClearCategoryMap(*m_cache);
}

HRESULT CColorTableBase::QueryInterface(REFIID riid, void** object) {
  return GuardHResult([&] {
    return QueryOwnInterface<IColorTable>(this, IID_IColorTable, riid, object);
  });
}

ULONG CColorTableBase::AddRef() {
  return GuardValue(ULONG(0), [&] { return NPComRoot::AddRef(); });
}

ULONG CColorTableBase::Release() {
  return GuardValue(ULONG(0), [&] { return ReleaseObject<CColorTableBase>(this, nullptr); });
}

int CColorTableBase::Initialize() {
  return GuardValue(0, [&] {
    SelectDefaultScheme();
    return LoadScheme();
  });
}

int CColorTableBase::GetColor(BSTR category, NCAColorIndex index, COLORREF* color) {
  return GuardValue(0, [&] {
    // An empty category names the common one, with nothing to fall back to.
    if (category == nullptr || category[0] == 0) {
      return LookupColor(m_commonCategory, index, color) ? 1 : 0;
    }
    // The host's text is read where it keeps it, up to the first NUL: no
    // copy is needed to measure it or to convert it.
    if (const IStringT* kept = m_recentCategories.Find(category)) {
      return LookupWithFallback(*kept, index, color);
    }
    return LookupNewName(category, index, color);
  });
}

int CColorTableBase::LookupWithFallback(const IStringT& name, NCAColorIndex index,
                                        COLORREF* color) {
  if (LookupColor(name, index, color)) {
    return 1;
  }
  // Covers an unknown category and an index that the category lacks.
  return LookupColor(m_commonCategory, index, color) ? 1 : 0;
}

int CColorTableBase::LookupNewName(BSTR category, NCAColorIndex index, COLORREF* color) {
  const InlineNarrowText text(category);
  if (text.Holds()) {
    return LookupWithFallback(m_recentCategories.Intern(text), index, color);
  }
  // Too long for the room, or converted to nothing: as IStringT converts it.
  IStringT converted;
  converted = category;
  return LookupWithFallback(converted, index, color);
}

int CColorTableBase::GetSchemeCount() {
  return GuardValue(0, [&] {
    // A count of 0 or less is a table without rows.
    return m_schemeNames != nullptr && m_schemeNames->count > 0 ? m_schemeNames->count : 0;
  });
}

const char* CColorTableBase::GetSchemeDisplayName(int index) {
  return GuardValue(static_cast<const char*>(nullptr), [&]() -> const char* {
    if (m_schemeNames == nullptr || index < 0 || index >= m_schemeNames->count) {
      return nullptr;
    }
    return m_schemeNames->rows[index].displayName;
  });
}

const char* CColorTableBase::GetSchemeName(int index) {
  return GuardValue(static_cast<const char*>(nullptr), [&]() -> const char* {
    if (m_schemeNames == nullptr || index < 0 || index >= m_schemeNames->count) {
      return nullptr;
    }
    return m_schemeNames->rows[index].name;
  });
}

int CColorTableBase::GetSchemeIndex(const char* name) {
  // The position in the on-demand table, which is where schemes are looked
  // up by name; the scheme-name table only offers names to the host.
  return GuardValue(-1, [&] {
    const SchemeColors* scheme = FindScheme(m_onDemandTable, IStringT(name));
    return scheme != nullptr ? static_cast<int>(scheme - m_onDemandTable->rows) : -1;
  });
}

const char* CColorTableBase::GetDefaultScheme() {
  return GuardValue(static_cast<const char*>(nullptr), [&] { return m_defaultScheme.GetString(); });
}

int CColorTableBase::SetScheme(const char* name) {
  return GuardValue(0, [&] {
    // A null name cannot be compared: the method ends before anything changes.
    if (m_scheme == name) {
      return 1;
    }
    m_scheme = name;  // kept also when the load fails
    return LoadScheme();
  });
}

const char* CColorTableBase::GetScheme() {
  return GuardValue(static_cast<const char*>(nullptr), [&] { return m_scheme.GetString(); });
}

int CColorTableBase::TrimCache(unsigned int count) {
  return GuardValue(0, [&] {
    // As many evictions as the limit exceeds the count, however many
    // categories are cached; the limit itself never changes.
    for (unsigned int remaining = count; remaining < m_cacheLimit; ++remaining) {
      EvictOldest();
    }
    return 0;
  });
}

unsigned int CColorTableBase::GetCacheLimit() {
  return GuardValue(0u, [&] { return m_cacheLimit; });
}

void CColorTableBase::SetDefaultScheme(const char* name) {
  GuardVoid([&] { m_defaultScheme = name; });
}

void CColorTableBase::SetSchemeNameTable(const SchemeNameTable* table) {
  GuardVoid([&] { m_schemeNames = table; });
}

void CColorTableBase::SetPreloadTable(const SchemeTable* table) {
  GuardVoid([&] { m_preloadTable = table; });
}

void CColorTableBase::SetOnDemandTable(const SchemeTable* table) {
  GuardVoid([&] { m_onDemandTable = table; });
}

void CColorTableBase::SelectDefaultScheme() {
  m_scheme = m_defaultScheme;
}

int CColorTableBase::LoadScheme() {
  ClearCategoryMap(*m_preloaded);
  ClearCategoryMap(*m_cache);
  m_currentColors = nullptr;

  const SchemeColors* scheme = FindScheme(m_preloadTable, m_scheme);
  if (scheme == nullptr) {
    return 0;
  }
  for (int32_t i = 0; i < scheme->count; ++i) {
    const CategoryColors& row = scheme->rows[i];
    std::unique_ptr<ColorMap> colors = std::make_unique<ColorMap>();
    if (!BuildColorMap(row, *colors)) {
      return 0;
    }
    // A second row of the same name fails the load; the categories added
    // before it stay.
    if (!AddCategory(*m_preloaded, IStringT(row.name), colors.get())) {
      return 0;
    }
    colors.release();  // m_preloaded owns it now
  }
  return 1;
}

int CColorTableBase::LookupColor(const IStringT& category, NCAColorIndex index, COLORREF* color) {
  // One text pointer is one storage block, so one name: the usual case, as a
  // repeated name is handed in as the value it was last time.
  const char* text = category.GetString();
  if (m_currentColors == nullptr || text != m_lastCategoryText) {
    if (!SelectCategory(category, text)) {
      return 0;  // nothing is remembered
    }
  }
  const ColorParam* param = m_recentColors.Find(m_currentColors, index);
  if (param == nullptr) {
    const ColorMap::const_iterator entry = m_currentColors->find(index);
    if (entry == m_currentColors->end()) {
      return 0;  // the category stays current
    }
    m_recentColors.Remember(m_currentColors, index, entry->second);
    param = &entry->second;
  }
  // A system colour is read at every query, so a change of the user's
  // colours shows in the next answer.
  *color = param->kind == kSystemColorKind ? GetSysColor(static_cast<int>(param->value))
                                           : param->value;
  return 1;
}

int CColorTableBase::SelectCategory(const IStringT& category, const char* text) {
  // The same name after all (other storage, the same text)?
  if (m_currentColors != nullptr && !m_recentCategories.KnownApart(text, m_lastCategoryText) &&
      category == m_lastCategory) {
    return 1;
  }
  m_currentColors = nullptr;
  // What the maps answered for this name last time: they have not changed
  // since, so asking them again would find the same map.
  ColorMap* found = m_recentCategories.ColorsOf(text);
  if (found == nullptr) {
    found = m_preloaded->Find(category);
    if (found == nullptr) {
      found = m_cache->Find(category);
    }
    if (found != nullptr) {
      m_recentCategories.RememberColors(text, found);
    }
  }
  if (found == nullptr) {
    found = LoadCategoryOnDemand(category);
    if (found == nullptr) {
      return 0;
    }
  }
  m_lastCategory = category;
  m_lastCategoryText = m_lastCategory.GetString();
  m_currentColors = found;
  return 1;
}

int CColorTableBase::BuildColorMap(const CategoryColors& category, ColorMap& colors) {
  for (int32_t i = 0; i < category.count; ++i) {
    const ColorEntry& row = category.rows[i];
    if (!colors.emplace(row.index, row.param).second) {
      return 0;  // the earlier row stays; the rows after it are not read
    }
  }
  return 1;
}

ColorMap* CColorTableBase::LoadCategoryOnDemand(const IStringT& category) {
  // The scheme as GetScheme reports it; that is m_scheme's own text unless a
  // derived table answers otherwise.
  const char* schemeName = GetScheme();
  const IStringT current = schemeName == m_scheme.GetString() ? m_scheme : IStringT(schemeName);
  const SchemeColors* scheme = FindScheme(m_onDemandTable, current);
  const CategoryColors* row = nullptr;
  if (!FindCategory(scheme, category.GetString(), &row)) {
    return nullptr;
  }
  std::unique_ptr<ColorMap> colors = std::make_unique<ColorMap>();
  if (!BuildColorMap(*row, *colors)) {
    return nullptr;
  }
  if (!AddToCache(IStringT(row->name), colors.get())) {
    return nullptr;
  }
  return colors.release();  // m_cache owns it now
}

int CColorTableBase::AddToCache(const IStringT& name, ColorMap* map) {
  // Evicting only when more than the limit is held lets the cache hold one
  // more category than the limit.
  if (static_cast<unsigned int>(m_cache->Count()) > m_cacheLimit) {
    EvictOldest();
  }
  return AddCategory(*m_cache, name, map);
}

void CColorTableBase::EvictOldest() {
  IStringT oldest;
  if (!m_cache->KeyAt(0, oldest)) {
    return;
  }
  ColorMap* colors = m_cache->Find(oldest);
  if (m_currentColors == colors) {
    m_currentColors = nullptr;
  }
  m_recentCategories.ForgetColors();
  m_recentColors.Forget(colors);
  m_cache->Remove(oldest);
  delete colors;
}

void CColorTableBase::ClearCategoryMap(CategoryMap& categories) {
  IStringT key;
  for (int position = 0; position < categories.Count(); ++position) {
    categories.KeyAt(position, key);
    ColorMap* colors = categories.Find(key);
    if (m_currentColors == colors) {
      m_currentColors = nullptr;
    }
    delete colors;
  }
  m_recentCategories.ForgetColors();
  m_recentColors.ForgetAll();
  categories.Clear();
}

int CColorTableBase::AddCategory(CategoryMap& categories, const IStringT& name,
                                 ColorMap* colors) {
  // Any change of the maps may change what they find for a name.
  m_recentCategories.ForgetColors();
  return categories.Add(name, colors);
}

const SchemeColors* CColorTableBase::FindScheme(const SchemeTable* table, const IStringT& name) {
  if (table == nullptr) {
    return nullptr;
  }
  for (int32_t i = 0; i < table->count; ++i) {
    if (name == table->rows[i].name) {
      return &table->rows[i];
    }
  }
  return nullptr;
}
