#include "connector/color/color_table_base.h"

#include <cstring>
#include <utility>

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/color/find_category.h"

CColorTableBase::CColorTableBase() noexcept
    : m_currentColors(nullptr),
      m_preloaded(static_cast<CategoryMapWatcher&>(*this)),
      m_cache(static_cast<CategoryMapWatcher&>(*this)),
      m_schemeNames(nullptr),
      m_preloadTable(nullptr),
      m_onDemandTable(nullptr),
      m_cacheLimit(5),
      m_lastCategoryText(m_lastCategory.GetString()) {}

HRESULT CColorTableBase::Construct() noexcept {
  OVC_RETURN_IF_FAILED(m_scheme.Assign("Normal"));
  return m_known.MakeCommon("NCAll_Common");
}

CColorTableBase::~CColorTableBase() {
  m_preloaded.Clear(m_spareColors);
  m_cache.Clear(m_spareColors);
}

HRESULT CColorTableBase::QueryInterface(REFIID riid, void** object) noexcept {
  return QueryOwnInterface<IColorTable>(this, IID_IColorTable, riid, object);
}

ULONG CColorTableBase::AddRef() noexcept { return NPComRoot::AddRef(); }

ULONG CColorTableBase::Release() noexcept {
  return ReleaseObject<CColorTableBase>(this, nullptr);
}

int CColorTableBase::Initialize() noexcept {
  SelectDefaultScheme();
  return LoadScheme() == S_OK ? 1 : 0;
}

int CColorTableBase::GetColor(BSTR category, NCAColorIndex index, COLORREF* color) noexcept {
  if (color == nullptr) {
    return 0;  // nowhere to put a colour
  }
  HRESULT result;
  if (category == nullptr || category[0] == 0) {
    // An empty category names the common one, with nothing to fall back to.
    result = LookupColor(m_known.Common().name, index, color);
  } else if (KnownCategories::Category* known = m_known.Find(category)) {
    // The host's text is read where it keeps it, up to the first NUL: no
    // copy is needed to measure it or to match it.
    result = LookupWithFallback(known->name, index, color);
  } else {
    result = LookupNewName(category, index, color);
  }
  return result == S_OK ? 1 : 0;
}

HRESULT CColorTableBase::LookupWithFallback(const IStringT& name, NCAColorIndex index,
                                            COLORREF* color) noexcept {
  const HRESULT result = LookupColor(name, index, color);
  if (result != S_FALSE) {
    return result;  // a colour, or a failure: no fallback
  }
  // Covers an unknown category and an index that the category lacks.
  return LookupColor(m_known.Common().name, index, color);
}

HRESULT CColorTableBase::LookupNewName(BSTR category, NCAColorIndex index,
                                       COLORREF* color) noexcept {
  const char* replaced = m_known.TextKeptLongestAgo();
  KnownCategories::Category* kept = nullptr;
  OVC_RETURN_IF_FAILED(m_known.Keep(category, &kept));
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
  OVC_RETURN_IF_FAILED(converted.Assign(category));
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
  IStringT wanted;
  const SchemeColors* scheme = nullptr;
  if (FAILED(wanted.Assign(name)) || FindScheme(m_onDemandTable, wanted, &scheme) != S_OK) {
    return -1;
  }
  return static_cast<int>(scheme - m_onDemandTable->rows);
}

const char* CColorTableBase::GetDefaultScheme() noexcept { return m_defaultScheme.GetString(); }

int CColorTableBase::SetScheme(const char* name) noexcept {
  // A null name cannot be compared: the method ends before anything changes.
  if (name == nullptr) {
    return 0;
  }
  if (m_scheme == name) {
    return 1;
  }
  if (FAILED(m_scheme.Assign(name))) {
    return 0;
  }
  // The name is kept also when the load fails.
  return LoadScheme() == S_OK ? 1 : 0;
}

const char* CColorTableBase::GetScheme() noexcept { return m_scheme.GetString(); }

int CColorTableBase::TrimCache(unsigned int count) noexcept {
  // As many evictions as the limit exceeds the count, however many
  // categories are cached; the limit itself never changes.
  for (unsigned int remaining = count; remaining < m_cacheLimit; ++remaining) {
    m_cache.RemoveOldest();  // freed as it is handed back
  }
  // A host trims to get memory back: the storage kept for reuse goes too.
  m_spareColors.Reset();
  m_cache.ReleaseStorage();
  return 0;
}

unsigned int CColorTableBase::GetCacheLimit() noexcept { return m_cacheLimit; }

void CColorTableBase::SetDefaultScheme(const char* name) noexcept {
  // Nothing to answer with: a name that finds no room leaves the one before.
  m_defaultScheme.Assign(name);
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

void CColorTableBase::SelectDefaultScheme() noexcept {
  m_scheme = m_defaultScheme;
}

HRESULT CColorTableBase::LoadScheme() noexcept {
  // The storage of the last map cleared is the first one built again.
  m_preloaded.Clear(m_spareColors);
  m_cache.Clear(m_spareColors);
  m_currentColors = nullptr;

  const SchemeColors* scheme = nullptr;
  const HRESULT found = FindScheme(m_preloadTable, m_scheme, &scheme);
  if (found != S_OK) {
    return found;
  }
  for (int32_t i = 0; i < scheme->count; ++i) {
    const CategoryColors& row = scheme->rows[i];
    Owned<ColorMap> colors;
    const HRESULT built = BuildColorMap(row, &colors);
    if (built != S_OK) {
      return built;
    }
    IStringT name;
    OVC_RETURN_IF_FAILED(name.Assign(row.name));
    // A second row of the same name fails the load; the categories added
    // before it stay.
    const HRESULT added = m_preloaded.Add(name, colors);
    if (added != S_OK) {
      m_spareColors = std::move(colors);
      return added;
    }
  }
  return S_OK;
}

HRESULT CColorTableBase::LookupColor(const IStringT& category, NCAColorIndex index,
                                     COLORREF* color) noexcept {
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
    } else {
      const HRESULT selected = SelectCategory(category, text);
      if (selected != S_OK) {
        return selected;  // nothing is current
      }
    }
  }
  const ColorParam* param = m_currentColors->Find(index);
  if (param == nullptr) {
    return S_FALSE;  // the category stays current
  }
  // A system colour is read at every query, so a change of the user's
  // colours shows in the next answer.
  *color = param->kind == kSystemColorKind ? GetSysColor(static_cast<int>(param->value))
                                           : param->value;
  return S_OK;
}

HRESULT CColorTableBase::SelectCategory(const IStringT& category, const char* text) noexcept {
  m_currentColors = nullptr;
  KnownCategories::Category* known = m_known.OfText(text);
  const ColorMap* found = known != nullptr ? known->colors : nullptr;
  if (found == nullptr && (known == nullptr || !known->absent)) {
    found = m_preloaded.Find(category);
    if (found == nullptr) {
      found = m_cache.Find(category);
    }
    if (known != nullptr) {
      // Holds until the maps say otherwise.
      known->colors = found;
      known->absent = found == nullptr;
    }
  }
  if (found == nullptr) {
    const HRESULT loaded = LoadCategoryOnDemand(category, &found);
    if (loaded != S_OK) {
      return loaded;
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
  return S_OK;
}

HRESULT CColorTableBase::BuildColorMap(const CategoryColors& category,
                                       Owned<ColorMap>* built) noexcept {
  Owned<ColorMap> colors =
      m_spareColors != nullptr ? std::move(m_spareColors) : Owned<ColorMap>(new ColorMap());
  if (colors == nullptr) {
    return E_OUTOFMEMORY;
  }
  const HRESULT result = colors->Build(category);
  if (result != S_OK) {
    m_spareColors = std::move(colors);
    return result;
  }
  *built = std::move(colors);
  return S_OK;
}

HRESULT CColorTableBase::LoadCategoryOnDemand(const IStringT& category,
                                              const ColorMap** built) noexcept {
  // The scheme as GetScheme reports it; that is m_scheme's own text unless a
  // derived table answers otherwise.
  const char* schemeName = GetScheme();
  const SchemeColors* scheme = nullptr;
  if (schemeName == m_scheme.GetString()) {
    OVC_RETURN_IF_FAILED(FindScheme(m_onDemandTable, m_scheme, &scheme));
  } else {
    IStringT reported;
    OVC_RETURN_IF_FAILED(reported.Assign(schemeName));
    OVC_RETURN_IF_FAILED(FindScheme(m_onDemandTable, reported, &scheme));
  }
  const CategoryColors* row = nullptr;
  const HRESULT found = FindCategory(scheme, category, &row);
  if (found != S_OK) {
    return found;
  }
  Owned<ColorMap> colors;
  const HRESULT made = BuildColorMap(*row, &colors);
  if (made != S_OK) {
    return made;
  }
  const ColorMap* map = colors.Get();
  // Cached under the row's name, which is the query's name whenever their
  // bytes agree; then its storage is shared instead of copied.
  HRESULT added;
  if (std::strcmp(category.GetString(), row->name) == 0) {
    added = AddToCache(category, colors);
  } else {
    IStringT rowName;
    added = rowName.Assign(row->name);
    if (SUCCEEDED(added)) {
      added = AddToCache(rowName, colors);
    }
  }
  if (added != S_OK) {
    m_spareColors = std::move(colors);
    return added;
  }
  *built = map;
  return S_OK;
}

HRESULT CColorTableBase::AddToCache(const IStringT& name, Owned<ColorMap>& colors) noexcept {
  // Evicting only when more than the limit is held lets the cache hold one
  // more category than the limit.
  if (static_cast<unsigned int>(m_cache.Count()) > m_cacheLimit) {
    EvictOldest();
  }
  return m_cache.Add(name, colors);
}

void CColorTableBase::EvictOldest() noexcept {
  Owned<ColorMap> oldest = m_cache.RemoveOldest();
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
  m_known.ForgetColors(colors, &from == &m_cache);
}

void CColorTableBase::CategoryAdded() noexcept { m_known.ForgetAbsences(); }

HRESULT CColorTableBase::FindScheme(const SchemeTable* table, const IStringT& name,
                                    const SchemeColors** found) noexcept {
  *found = nullptr;
  if (table == nullptr) {
    return S_FALSE;
  }
  for (int32_t i = 0; i < table->count; ++i) {
    if (table->rows[i].name == nullptr) {
      return E_FAIL;
    }
    if (name == table->rows[i].name) {
      *found = &table->rows[i];
      return S_OK;
    }
  }
  return S_FALSE;
}
