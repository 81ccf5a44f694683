#include "connector/color/color_table_base.h"

#include <cstring>

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/base/hresult_error.h"
#include "connector/color/find_category.h"

CColorTableBase::CColorTableBase()
    : m_memory("NCAll_Common"),
      m_preloaded(std::make_unique<CategoryMap>(m_memory)),
      m_cache(std::make_unique<CategoryMap>(m_memory)),
      m_schemeNames(nullptr),
      m_preloadTable(nullptr),
      m_onDemandTable(nullptr),
      m_scheme("Normal"),
      m_cacheLimit(kCategoryCacheLimit) {}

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
      return LookupColor(m_memory.CommonName(), index, color) ? 1 : 0;
    }
    // The host's text is read where it keeps it, up to the first NUL: no
    // copy is needed to measure it or to match it.
    const IStringT* name = m_memory.NameOfHostText(category);
    if (name == nullptr) {
      name = m_memory.KeepHostText(category);
    }
    if (name != nullptr) {
      return LookupWithFallback(*name, index, color);
    }
    // Too long to keep, or converted to nothing: as IStringT converts it.
    IStringT converted;
    converted = category;
    return LookupWithFallback(converted, index, color);
  });
}

int CColorTableBase::LookupWithFallback(const IStringT& name, NCAColorIndex index,
                                        COLORREF* color) {
  if (LookupColor(name, index, color)) {
    return 1;
  }
  // Covers an unknown category and an index that the category lacks.
  return LookupColor(m_memory.CommonName(), index, color) ? 1 : 0;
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
  // Compared where the name lies: no string is made. A null scheme name in
  // the table ends the search with nothing found.
  if (m_onDemandTable == nullptr) {
    return -1;
  }
  const int32_t position =
      FindNamedRow(m_onDemandTable->rows, m_onDemandTable->count, name != nullptr ? name : "");
  return position >= 0 ? static_cast<int>(position) : -1;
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

  const SchemeColors* scheme = FindScheme(m_preloadTable, m_scheme.GetString());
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
  // The current category, or a switch to one whose map is remembered: the
  // usual cases while a host paints, answered without asking the maps.
  const ColorMap* colors = m_memory.Recall(category);
  if (colors == nullptr) {
    colors = FindColors(category);
    if (colors == nullptr) {
      return 0;  // nothing is current
    }
  }
  const ColorParam* param = colors->Find(index);
  if (param == nullptr) {
    return 0;  // the category stays current
  }
  // A system colour is read at every query, so a change of the user's
  // colours shows in the next answer.
  *color = param->kind == kSystemColorKind ? GetSysColor(static_cast<int>(param->value))
                                           : param->value;
  return 1;
}

const ColorMap* CColorTableBase::FindColors(const IStringT& category) {
  const ColorMap* found = nullptr;
  if (!m_memory.KnownAbsent(category)) {
    found = m_preloaded->Find(category);
    if (found == nullptr) {
      found = m_cache->Find(category);
    }
    if (found == nullptr) {
      m_memory.RememberAbsent(category);  // until the maps change
    }
  }
  if (found == nullptr) {
    found = LoadCategoryOnDemand(category);
    if (found == nullptr) {
      return nullptr;
    }
  }
  m_memory.MakeCurrent(category, *found);
  return found;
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
  // The scheme as GetScheme reports it.
  const SchemeColors* scheme = FindScheme(m_onDemandTable, GetScheme());
  if (scheme == nullptr) {
    return nullptr;
  }
  const int32_t position = m_onDemandIndex.Find(*scheme, category.GetString());
  if (position == kNullRowName) {
    ThrowHResult(E_FAIL);
  }
  if (position == kNoRow) {
    return nullptr;
  }
  const CategoryColors* row = &scheme->rows[position];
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

const SchemeColors* CColorTableBase::FindScheme(const SchemeTable* table, const char* name) {
  if (table == nullptr) {
    return nullptr;
  }
  const int32_t position = FindNamedRow(table->rows, table->count, name);
  if (position == kNullRowName) {
    ThrowHResult(E_FAIL);
  }
  return position != kNoRow ? &table->rows[position] : nullptr;
}
