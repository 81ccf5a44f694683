#include "connector/color/color_table_base.h"

#include <utility>

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/color/find_category.h"
#include "connector/text/host_text.h"

CColorTableBase::CColorTableBase() noexcept
    : m_preloaded(m_memory),
      m_cache(m_memory),
      m_schemeNames(nullptr),
      m_preloadTable(nullptr),
      m_onDemandTable(nullptr),
      m_cacheLimit(kCategoryCacheLimit) {}

HRESULT CColorTableBase::Construct() noexcept {
  OVC_RETURN_IF_FAILED(m_scheme.Assign("Normal"));
  return m_memory.NameCommon("NCAll_Common");
}

// The category maps free their ColorMaps as they go.
CColorTableBase::~CColorTableBase() = default;

HRESULT CColorTableBase::QueryInterface(REFIID riid, void** object) noexcept {
  return QueryOwnInterface<IColorTable>(this, IID_IColorTable, riid, object);
}

ULONG CColorTableBase::AddRef() noexcept {
  return NPComRoot::AddRef();
}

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
  // Read as the text rule says: null and a string resource's number are the
  // empty text, as is a text whose first unit is NUL.
  if (HostText(category)[0] == 0) {
    // An empty category names the common one, with nothing to fall back to.
    return LookupColor(m_memory.CommonName(), index, color) == S_OK ? 1 : 0;
  }
  // The host's text is read where it keeps it, up to the first NUL: no copy
  // is needed to measure it or to match it.
  const IStringT* name = nullptr;
  if (FAILED(m_memory.NameOfHostText(category, &name))) {
    return 0;
  }
  if (name != nullptr) {
    return LookupWithFallback(*name, index, color) == S_OK ? 1 : 0;
  }
  // Too long to keep, or converted to nothing: as IStringT converts it.
  IStringT converted;
  if (FAILED(converted.Assign(category))) {
    return 0;
  }
  return LookupWithFallback(converted, index, color) == S_OK ? 1 : 0;
}

HRESULT CColorTableBase::LookupWithFallback(const IStringT& name, NCAColorIndex index,
                                            COLORREF* color) noexcept {
  const HRESULT result = LookupColor(name, index, color);
  if (result != S_FALSE) {
    return result;  // a colour, or a failure: no fallback
  }
  // Covers an unknown category and an index that the category lacks.
  return LookupColor(m_memory.CommonName(), index, color);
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
  // Compared where the name lies, so no string is made. A scheme row with a
  // null name ends the search.
  if (m_onDemandTable == nullptr) {
    return -1;
  }
  const int32_t position = FindNamedRow(m_onDemandTable->rows, m_onDemandTable->count,
                                        HostText(name));
  return position >= 0 ? static_cast<int>(position) : -1;
}

const char* CColorTableBase::GetDefaultScheme() noexcept {
  return m_defaultScheme.GetString();
}

int CColorTableBase::SetScheme(const char* name) noexcept {
  // A null name cannot be compared: the method ends before anything changes.
  if (name == nullptr) {
    return 0;
  }
  const char* text = HostText(name);
  if (m_scheme == text) {
    return 1;
  }
  if (FAILED(m_scheme.Assign(text))) {
    return 0;
  }
  // The name is kept also when the load fails.
  return LoadScheme() == S_OK ? 1 : 0;
}

const char* CColorTableBase::GetScheme() noexcept {
  return m_scheme.GetString();
}

int CColorTableBase::TrimCache(unsigned int count) noexcept {
  // As many evictions as the limit exceeds the count, however many
  // categories are cached; the limit itself never changes.
  for (unsigned int remaining = count; remaining < m_cacheLimit; ++remaining) {
    EvictOldest();
  }
  // The trimmed categories are gone; their storage serves the categories
  // painted next.
  return 0;
}

unsigned int CColorTableBase::GetCacheLimit() noexcept {
  return m_cacheLimit;
}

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
  // The storage of the maps cleared serves the categories built next.
  m_preloaded.Clear(m_spares);
  m_cache.Clear(m_spares);

  const SchemeColors* scheme = nullptr;
  const HRESULT found = FindScheme(m_preloadTable, m_scheme.GetString(), &scheme);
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
    OVC_RETURN_IF_FAILED(m_spares.TakeName(row.name, &name));
    // A second row of the same name fails the load; the categories added
    // before it stay.
    const HRESULT added = m_preloaded.Add(name, colors);
    if (added != S_OK) {
      m_spares.Give(std::move(colors));
      return added;
    }
  }
  return S_OK;
}

HRESULT CColorTableBase::LookupColor(const IStringT& category, NCAColorIndex index,
                                     COLORREF* color) noexcept {
  // The current category, or a switch to one whose map is remembered: the
  // usual cases while a host paints, answered without asking the maps.
  const ColorMap* colors = m_memory.Recall(category);
  if (colors == nullptr) {
    const HRESULT found = FindColors(category, &colors);
    if (found != S_OK) {
      return found;  // nothing is current
    }
  }
  const ColorParam* param = colors->Find(index);
  if (param == nullptr) {
    return S_FALSE;  // the category stays current
  }
  // A system colour is read at every query, so a change of the user's
  // colours shows in the next answer.
  *color = param->kind == kSystemColorKind ? GetSysColor(static_cast<int>(param->value))
                                           : param->value;
  return S_OK;
}

HRESULT CColorTableBase::FindColors(const IStringT& category, const ColorMap** found) noexcept {
  const ColorMap* colors = nullptr;
  if (!m_memory.KnownAbsent(category)) {
    colors = m_preloaded.Find(category);
    if (colors == nullptr) {
      colors = m_cache.Find(category);
    }
    if (colors == nullptr) {
      m_memory.RememberAbsent(category);  // until the maps change
    }
  }
  if (colors == nullptr) {
    // The on-demand table is read as it stands: the host may have changed
    // its rows since the last miss.
    const HRESULT loaded = LoadCategoryOnDemand(category, &colors);
    if (loaded != S_OK) {
      return loaded;
    }
  }
  m_memory.MakeCurrent(category, *colors);
  *found = colors;
  return S_OK;
}

HRESULT CColorTableBase::BuildColorMap(const CategoryColors& category,
                                       Owned<ColorMap>* built) noexcept {
  Owned<ColorMap> colors = m_spares.Take();
  if (colors == nullptr) {
    return E_OUTOFMEMORY;
  }
  const HRESULT result = colors->Build(category);
  if (result != S_OK) {
    m_spares.Give(std::move(colors));
    return result;
  }
  *built = std::move(colors);
  return S_OK;
}

HRESULT CColorTableBase::LoadCategoryOnDemand(const IStringT& category,
                                              const ColorMap** built) noexcept {
  // The scheme as GetScheme reports it.
  const SchemeColors* scheme = nullptr;
  const HRESULT found = FindScheme(m_onDemandTable, GetScheme(), &scheme);
  if (found != S_OK) {
    return found;
  }
  const int32_t position = FindNamedRow(scheme->rows, scheme->count, category.GetString());
  if (position == kNullRowName) {
    return E_FAIL;
  }
  if (position == kNoRow) {
    return S_FALSE;
  }
  const CategoryColors* row = &scheme->rows[position];
  Owned<ColorMap> colors;
  const HRESULT made = BuildColorMap(*row, &colors);
  if (made != S_OK) {
    return made;
  }
  const ColorMap* map = colors.Get();
  // Cached under the row's name, which has the query's bytes, since that is
  // how the row was found: the query's name shares its storage.
  const HRESULT added = AddToCache(category, colors);
  if (added != S_OK) {
    m_spares.Give(std::move(colors));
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
  m_spares.Give(m_cache.RemoveOldest());
}

HRESULT CColorTableBase::FindScheme(const SchemeTable* table, const char* name,
                                    const SchemeColors** found) noexcept {
  *found = nullptr;
  if (table == nullptr) {
    return S_FALSE;
  }
  const int32_t position = FindNamedRow(table->rows, table->count, name);
  if (position == kNullRowName) {
    return E_FAIL;
  }
  if (position == kNoRow) {
    return S_FALSE;
  }
  *found = &table->rows[position];
  return S_OK;
}
