#include "connector/color/color_table_base.h"

#include <utility>

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/color/named_row.h"
#include "connector/text/host_text.h"

CColorTableBase::CColorTableBase() noexcept
    : m_preloaded(m_memory),
      m_cache(m_memory, m_spares),
      m_schemeNames(nullptr),
      m_preloadTable(nullptr),
      m_onDemandTable(nullptr) {}

HRESULT CColorTableBase::Construct() noexcept {
  OVC_RETURN_IF_FAILED(m_scheme.Assign("Normal"));
  return m_memory.Construct();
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
  // A host painting one category asks it again and again, or two in turn:
  // when the slot of such a text remembers a map that holds the index, as
  // LookupColor would find it, the colour is read here, with no call into
  // the rest of the road.
  QuerySlot* recent = nullptr;
  if (color != nullptr) {
    recent = m_memory.RecentSlotOfHostText(category);
    if (recent != nullptr && recent->colors != nullptr) {
      if (const ColorParam* param = recent->colors->Find(index)) {
        if (param->kind == kSystemColorKind) {
          return AnswerSystemColor(param->value, color);
        }
        *color = param->value;
        return 1;
      }
    }
  }
  return AnswerQuery(category, index, color, recent);
}

int CColorTableBase::AnswerSystemColor(COLORREF which, COLORREF* color) noexcept {
  // Read at every query, so a change of the user's colours shows in the next
  // answer.
  *color = GetSysColor(static_cast<int>(which));
  return 1;
}

int CColorTableBase::AnswerQuery(BSTR category, NCAColorIndex index, COLORREF* color,
                                 QuerySlot* recent) noexcept {
  if (color == nullptr) {
    return 0;  // nowhere to put a colour
  }
  if (recent != nullptr) {
    // Found already: the slot's map lacks the index, or there is none yet.
    return LookupWithFallback(*recent, index, color) == S_OK ? 1 : 0;
  }
  // Read as the text rule says: null and a string resource's number are the
  // empty text, as is a text whose first unit is NUL. The host's text is
  // read where it keeps it, up to the first NUL: no copy is needed to
  // measure it or to match it.
  const WCHAR* text = HostText(category);
  if (text[0] == 0) {
    // An empty category names the fallback categories alone.
    return LookupInFallbacks(index, color) == S_OK ? 1 : 0;
  }
  QuerySlot* slot = nullptr;
  if (FAILED(m_memory.SlotOfHostText(text, &slot))) {
    return 0;
  }
  if (slot != nullptr) {
    return LookupWithFallback(*slot, index, color) == S_OK ? 1 : 0;
  }
  // Too long to keep, or converted to nothing: as IStringT converts it, in
  // a slot of this query's own.
  QuerySlot converted;
  if (FAILED(converted.name.Assign(text))) {
    return 0;
  }
  return LookupWithFallback(converted, index, color) == S_OK ? 1 : 0;
}

HRESULT CColorTableBase::LookupWithFallback(QuerySlot& category, NCAColorIndex index,
                                            COLORREF* color) noexcept {
  // Covers an unknown category and an index that the category lacks; a
  // failure ends the query without a fallback.
  const HRESULT result = LookupColor(category, index, color);
  return result == S_FALSE ? LookupInFallbacks(index, color) : result;
}

HRESULT CColorTableBase::LookupInFallbacks(NCAColorIndex index, COLORREF* color) noexcept {
  HRESULT result = S_FALSE;
  QuerySlot* fallbacks = m_memory.Fallbacks();
  for (int i = 0; i < kFallbackCount && result == S_FALSE; ++i) {
    result = LookupColor(fallbacks[i], index, color);
  }
  return result;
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
  // Compared where the name lies, so no string is made.
  const SchemeColors* found = nullptr;
  if (FindScheme(m_onDemandTable, HostText(name), &found) != S_OK) {
    return -1;  // none, or a row with a null name before it
  }
  return static_cast<int>(found - m_onDemandTable->rows);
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
  // The trimmed categories are gone; their storage serves the categories
  // painted next.
  m_cache.Trim(count);
  return 0;
}

unsigned int CColorTableBase::GetCacheLimit() noexcept {
  return m_cache.Limit();
}

void CColorTableBase::SetDefaultScheme(const char* name) noexcept {
  // Nothing to answer with: a name that finds no room leaves the one before.
  static_cast<void>(m_defaultScheme.Assign(name));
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
  m_cache.Clear();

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
    const HRESULT named = m_spares.TakeName(row.name, &name);
    // A second row of the same name fails the load; the categories added
    // before it stay.
    const HRESULT added = SUCCEEDED(named) ? m_preloaded.Add(name, colors) : named;
    if (added != S_OK) {
      return m_spares.GiveBack(std::move(colors), added);
    }
  }
  return S_OK;
}

HRESULT CColorTableBase::LookupColor(QuerySlot& category, NCAColorIndex index,
                                     COLORREF* color) noexcept {
  // The map the slot remembers: the usual case while a host paints,
  // answered without asking the maps.
  const ColorMap* colors = category.colors;
  if (colors == nullptr) {
    const HRESULT found = FindColors(category, &colors);
    if (found != S_OK) {
      return found;
    }
  }
  const ColorParam* param = colors->Find(index);
  if (param == nullptr) {
    return S_FALSE;  // the category stays remembered
  }
  // A system colour is read at every query, so a change of the user's
  // colours shows in the next answer.
  *color = param->kind == kSystemColorKind ? GetSysColor(static_cast<int>(param->value))
                                           : param->value;
  return S_OK;
}

HRESULT CColorTableBase::FindColors(QuerySlot& category, const ColorMap** found) noexcept {
  const ColorMap* colors = nullptr;
  if (!category.absent) {
    colors = m_preloaded.Find(category.name);
    if (colors == nullptr) {
      colors = m_cache.Find(category.name);
    }
    // Until the maps change: they tell the memory.
    category.absent = colors == nullptr;
  }
  if (colors == nullptr) {
    // The on-demand table is read as it stands: the host may have changed
    // its rows since the last miss.
    const HRESULT loaded = LoadCategoryOnDemand(category.name, &colors);
    if (loaded != S_OK) {
      return loaded;
    }
  }
  category.colors = colors;
  category.absent = false;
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
    return m_spares.GiveBack(std::move(colors), result);
  }
  *built = std::move(colors);
  return S_OK;
}

HRESULT CColorTableBase::LoadCategoryOnDemand(const IStringT& category,
                                              const ColorMap** built) noexcept {
  // The scheme as GetScheme reports it.
  const SchemeColors* scheme = nullptr;
  HRESULT found = FindScheme(m_onDemandTable, GetScheme(), &scheme);
  if (found != S_OK) {
    return found;
  }
  const CategoryColors* row = nullptr;
  found = FindNamedRow(scheme->rows, scheme->count, category.GetString(), &row);
  if (found != S_OK) {
    return found;
  }
  Owned<ColorMap> colors;
  const HRESULT made = BuildColorMap(*row, &colors);
  if (made != S_OK) {
    return made;
  }
  const ColorMap* map = colors.Get();
  // Cached under the query's name, which has the row's bytes, since that is
  // how the row was found: the cache's key shares the query's storage.
  const HRESULT added = m_cache.Add(category, std::move(colors));
  if (added != S_OK) {
    return added;
  }
  *built = map;
  return S_OK;
}

HRESULT CColorTableBase::FindScheme(const SchemeTable* table, const char* name,
                                    const SchemeColors** found) noexcept {
  *found = nullptr;
  return table == nullptr ? S_FALSE : FindNamedRow(table->rows, table->count, name, found);
}
