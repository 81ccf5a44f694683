#include "connector/color/color_table_base.h"

#include <cstring>

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/color/find_category.h"

CColorTableBase::CColorTableBase()
    : m_currentColors(nullptr),
      m_preloaded(std::make_unique<CategoryMap>(static_cast<CategoryMapWatcher&>(*this))),
      m_cache(std::make_unique<CategoryMap>(static_cast<CategoryMapWatcher&>(*this))),
      m_schemeNames(nullptr),
      m_preloadTable(nullptr),
      m_onDemandTable(nullptr),
      m_scheme("Normal"),
      m_cacheLimit(5),
      m_known("NCAll_Common"),
      m_lastCategoryText(m_lastCategory.GetString()) {}

CColorTableBase::~CColorTableBase() {
  m_preloaded->Clear(m_spareColors);
  m_cache->Clear(m_spareColors);
}

HRESULT CColorTableBase::QueryInterface(REFIID riid, void** object) noexcept {
  return QueryOwnInterface<IColorTable>(this, IID_IColorTable, riid, object);
}

ULONG CColorTableBase::AddRef() noexcept { return NPComRoot::AddRef(); }

ULONG CColorTableBase::Release() noexcept {
  return ReleaseObject<CColorTableBase>(this, nullptr);
}

int CColorTableBase::Initialize() noexcept {
  return GuardValue(0, [&] {
    SelectDefaultScheme();
    return LoadScheme();
  });
}

int CColorTableBase::GetColor(BSTR category, NCAColorIndex index, COLORREF* color) noexcept {
  if (color == nullptr) {
    return 0;  // nowhere to put a colour
  }
  return GuardValue(0, [&] {
    // An empty category names the common one, with nothing to fall back to.
    if (category == nullptr || category[0] == 0) {
      return LookupColor(m_known.Common().name, index, color) ? 1 : 0;
    }
    // The host's text is read where it keeps it, up to the first NUL: no
    // copy is needed to measure it or to match it.
    if (KnownCategories::Category* known = m_known.Find(category)) {
      return LookupWithFallback(known->name, index, color);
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
  return LookupColor(m_known.Common().name, index, color) ? 1 : 0;
}

int CColorTableBase::LookupNewName(BSTR category, NCAColorIndex index, COLORREF* color) {
  const char* replaced = m_known.TextKeptLongestAgo();
  const KnownCategories::Category* kept = m_known.Keep(category);
  if (replaced != nullptr && replaced == m_lastCategoryText) {
    // The current name's storage may have gone, and its address may now be
    // another name's.
    m_currentColors = nullptr;
  }
  if (kept != nullptr) {
    return LookupWithFallback(kept->name, index, color);
  }
  // Too long to keep, or converted to nothing: as IStringT converts it.
  IStringT converted;
  converted = category;
  return LookupWithFallback(converted, index, color);
}

int CColorTableBase::GetSchemeCount() noexcept {
  // A count of 0 or less is a table without rows.
  return m_schemeNames != nullptr && m_schemeNames->count > 0 ? m_schemeNames->count : 0;
}

const char* CColorTableBase::GetSchemeDisplayName(int index) noexcept {
  if (m_schemeNames == nullptr || index < 0 || index >= m_schemeNames->count) {
    return nullptr;
  }
  return m_schemeNames->rows[index].displayName;
}

const char* CColorTableBase::GetSchemeName(int index) noexcept {
  if (m_schemeNames == nullptr || index < 0 || index >= m_schemeNames->count) {
    return nullptr;
  }
  return m_schemeNames->rows[index].name;
}

int CColorTableBase::GetSchemeIndex(const char* name) noexcept {
  // The position in the on-demand table, which is where schemes are looked
  // up by name; the scheme-name table only offers names to the host.
  return GuardValue(-1, [&] {
    const SchemeColors* scheme = FindScheme(m_onDemandTable, IStringT(name));
    return scheme != nullptr ? static_cast<int>(scheme - m_onDemandTable->rows) : -1;
  });
}

const char* CColorTableBase::GetDefaultScheme() noexcept { return m_defaultScheme.GetString(); }

int CColorTableBase::SetScheme(const char* name) noexcept {
  return GuardValue(0, [&] {
    // A null name cannot be compared: the method ends before anything changes.
    if (m_scheme == name) {
      return 1;
    }
    m_scheme = name;  // kept also when the load fails
    return LoadScheme();
  });
}

const char* CColorTableBase::GetScheme() noexcept { return m_scheme.GetString(); }

int CColorTableBase::TrimCache(unsigned int count) noexcept {
  // As many evictions as the limit exceeds the count, however many
  // categories are cached; the limit itself never changes.
  for (unsigned int remaining = count; remaining < m_cacheLimit; ++remaining) {
    m_cache->RemoveOldest();  // freed as it is handed back
  }
  // A host trims to get memory back: the storage kept for reuse goes too.
  m_spareColors.reset();
  m_cache->ReleaseStorage();
  return 0;
}

unsigned int CColorTableBase::GetCacheLimit() noexcept { return m_cacheLimit; }

void CColorTableBase::SetDefaultScheme(const char* name) noexcept {
  GuardVoid([&] { m_defaultScheme = name; });
}

void CColorTableBase::SetSchemeNameTable(const SchemeNameTable* table) noexcept {
  m_schemeNames = table;
}

void CColorTableBase::SetPreloadTable(const SchemeTable* table) noexcept {
  m_preloadTable = table;
}

void CColorTableBase::SetOnDemandTable(const SchemeTable* table) noexcept {
  m_onDemandTable = table;
}

void CColorTableBase::SelectDefaultScheme() {
  m_scheme = m_defaultScheme;
}

int CColorTableBase::LoadScheme() {
  // The storage of the last map cleared is the first one built again.
  m_preloaded->Clear(m_spareColors);
  m_cache->Clear(m_spareColors);
  m_currentColors = nullptr;

  const SchemeColors* scheme = FindScheme(m_preloadTable, m_scheme);
  if (scheme == nullptr) {
    return 0;
  }
  for (int32_t i = 0; i < scheme->count; ++i) {
    const CategoryColors& row = scheme->rows[i];
    std::unique_ptr<ColorMap> colors = BuildColorMap(row);
    if (colors == nullptr) {
      return 0;
    }
    // A second row of the same name fails the load; the categories added
    // before it stay.
    if (!m_preloaded->Add(IStringT(row.name), colors)) {
      m_spareColors = std::move(colors);
      return 0;
    }
  }
  return 1;
}

int CColorTableBase::LookupColor(const IStringT& category, NCAColorIndex index, COLORREF* color) {
  // One text pointer is one storage block, so one name: the usual case, as a
  // repeated name is handed in as the value it was last time.
  const char* text = category.GetString();
  if (m_currentColors == nullptr || text != m_lastCategoryText) {
    // A switch to a category whose map is remembered, the usual case while
    // a host paints, takes no call.
    const KnownCategories::Category* known = m_known.OfText(text);
    if (known != nullptr && known->colors != nullptr) {
      m_currentColors = known->colors;
      m_lastCategoryText = text;
    } else if (!SelectCategory(category, text)) {
      return 0;  // nothing is current
    }
  }
  const ColorParam* param = m_currentColors->Find(index);
  if (param == nullptr) {
    return 0;  // the category stays current
  }
  // A system colour is read at every query, so a change of the user's
  // colours shows in the next answer.
  *color = param->kind == kSystemColorKind ? GetSysColor(static_cast<int>(param->value))
                                           : param->value;
  return 1;
}

int CColorTableBase::SelectCategory(const IStringT& category, const char* text) {
  m_currentColors = nullptr;
  KnownCategories::Category* known = m_known.OfText(text);
  const ColorMap* found = known != nullptr ? known->colors : nullptr;
  if (found == nullptr && (known == nullptr || !known->absent)) {
    found = m_preloaded->Find(category);
    if (found == nullptr) {
      found = m_cache->Find(category);
    }
    if (known != nullptr) {
      // Holds until the maps say otherwise.
      known->colors = found;
      known->absent = found == nullptr;
    }
  }
  if (found == nullptr) {
    found = LoadCategoryOnDemand(category);
    if (found == nullptr) {
      return 0;
    }
    if (known != nullptr) {
      known->colors = found;
    }
  }
  if (known == nullptr) {
    m_lastCategory = category;  // nothing else keeps this name
  }
  m_lastCategoryText = text;
  m_currentColors = found;
  return 1;
}

std::unique_ptr<ColorMap> CColorTableBase::BuildColorMap(const CategoryColors& category) {
  std::unique_ptr<ColorMap> colors =
      m_spareColors != nullptr ? std::move(m_spareColors) : std::make_unique<ColorMap>();
  if (!colors->Build(category)) {
    m_spareColors = std::move(colors);
    return nullptr;
  }
  return colors;
}

const ColorMap* CColorTableBase::LoadCategoryOnDemand(const IStringT& category) {
  // The scheme as GetScheme reports it; that is m_scheme's own text unless a
  // derived table answers otherwise.
  const char* schemeName = GetScheme();
  const SchemeColors* scheme = schemeName == m_scheme.GetString()
                                   ? FindScheme(m_onDemandTable, m_scheme)
                                   : FindScheme(m_onDemandTable, IStringT(schemeName));
  const CategoryColors* row = nullptr;
  if (!FindCategory(scheme, category, &row)) {
    return nullptr;
  }
  std::unique_ptr<ColorMap> colors = BuildColorMap(*row);
  if (colors == nullptr) {
    return nullptr;
  }
  const ColorMap* built = colors.get();
  // Cached under the row's name, which is the query's name whenever their
  // bytes agree; then its storage is shared instead of copied.
  const bool sameBytes = std::strcmp(category.GetString(), row->name) == 0;
  if (!AddToCache(sameBytes ? category : IStringT(row->name), colors)) {
    m_spareColors = std::move(colors);
    return nullptr;
  }
  return built;
}

int CColorTableBase::AddToCache(const IStringT& name, std::unique_ptr<ColorMap>& colors) {
  // Evicting only when more than the limit is held lets the cache hold one
  // more category than the limit.
  if (static_cast<unsigned int>(m_cache->Count()) > m_cacheLimit) {
    EvictOldest();
  }
  return m_cache->Add(name, colors);
}

void CColorTableBase::EvictOldest() noexcept {
  std::unique_ptr<ColorMap> oldest = m_cache->RemoveOldest();
  if (oldest != nullptr) {
    m_spareColors = std::move(oldest);
  }
}

void CColorTableBase::ColorsRemoved(const CategoryMap& from, const ColorMap& colors) noexcept {
  if (m_currentColors == &colors) {
    m_currentColors = nullptr;
  }
  // A category is built on demand only when m_preloaded lacks it, and
  // m_preloaded changes only when the cache is emptied too: a name that
  // leaves the cache is in neither map.
  m_known.ForgetColors(colors, &from == m_cache.get());
}

void CColorTableBase::CategoryAdded() noexcept { m_known.ForgetAbsences(); }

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
