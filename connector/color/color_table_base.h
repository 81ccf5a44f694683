// CColorTableBase: the colour table behind IColorTable. For the current
// scheme and a named category it answers what colour a colour index stands
// for: a fixed COLORREF, or the present value of a Windows system colour.
//
// Each category's colours are held in a ColorMap. The categories of the
// preload table are built when a scheme is loaded (m_preloaded); those of the
// on-demand table at their first query, into a cache that keeps at most
// m_cacheLimit + 1 of them and evicts the oldest first (m_cache). What the
// table remembers of recent queries (their names, what the maps hold for
// them, the last category used) is one QueryMemory, which both maps keep
// up to date: a run of queries for one category costs one comparison of
// pointers.
//
// The methods that can fail inside (out of memory, a null name that reaches a
// comparison) run through the shared boundary and end with their failure
// value, the object staying usable; the others cannot throw.
#pragma once

#include <memory>

#include "connector/base/platform.h"
#include "connector/color/category_index.h"
#include "connector/color/category_map.h"
#include "connector/color/color_map.h"
#include "connector/color/color_records.h"
#include "connector/color/color_table_interface.h"
#include "connector/color/query_memory.h"
#include "connector/com/np_com_root.h"
#include "connector/text/istring.h"

class CColorTableBase : public IColorTable, public NPComRoot {
 public:
  CColorTableBase();
  ~CColorTableBase() override;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  ULONG STDMETHODCALLTYPE Release() noexcept override;

  // IColorTable
  int STDMETHODCALLTYPE Initialize() noexcept override;
  int STDMETHODCALLTYPE GetColor(BSTR category, NCAColorIndex index,
                                 COLORREF* color) noexcept override;
  int STDMETHODCALLTYPE GetSchemeCount() noexcept override;
  const char* STDMETHODCALLTYPE GetSchemeDisplayName(int index) noexcept override;
  const char* STDMETHODCALLTYPE GetSchemeName(int index) noexcept override;
  int STDMETHODCALLTYPE GetSchemeIndex(const char* name) noexcept override;
  const char* STDMETHODCALLTYPE GetDefaultScheme() noexcept override;
  int STDMETHODCALLTYPE SetScheme(const char* name) noexcept override;
  const char* STDMETHODCALLTYPE GetScheme() noexcept override;
  int STDMETHODCALLTYPE TrimCache(unsigned int count) noexcept override;
  unsigned int STDMETHODCALLTYPE GetCacheLimit() noexcept override;
  void STDMETHODCALLTYPE SetDefaultScheme(const char* name) noexcept override;
  void STDMETHODCALLTYPE SetSchemeNameTable(const SchemeNameTable* table) noexcept override;
  void STDMETHODCALLTYPE SetPreloadTable(const SchemeTable* table) noexcept override;
  void STDMETHODCALLTYPE SetOnDemandTable(const SchemeTable* table) noexcept override;

  // The object's own operations, after the interface methods. They may throw
  // HResultError or std::bad_alloc; the interface methods stop both.
  //
  // Makes the default scheme the current one.
  virtual void SelectDefaultScheme();
  // Empties both category maps and builds every category of the current
  // scheme's preload row into m_preloaded. 1 on success; 0 when the scheme is
  // not in the preload table, or a category cannot be built or is repeated
  // (the categories added before it stay).
  virtual int LoadScheme();
  // Finds the category's ColorMap (the fast path, m_preloaded, m_cache, or a
  // new on-demand build) and resolves one colour index. 1 with the colour
  // written, or 0 with *color unchanged.
  virtual int LookupColor(const IStringT& category, NCAColorIndex index, COLORREF* color);

 protected:
  // A map of the category row's colours, in the storage of the last map let
  // go when there is one; null when an index repeats (the whole category is
  // refused).
  std::unique_ptr<ColorMap> BuildColorMap(const CategoryColors& category);
  // Builds the category from the on-demand table's row for the current scheme
  // and caches it. The new map, held by m_cache, or null.
  const ColorMap* LoadCategoryOnDemand(const IStringT& category);
  // Adds a map to the cache, evicting the oldest category first when the
  // cache is full. On 1 the cache holds the map (`colors` is left null); on 0
  // (the name is already cached) it stays the caller's.
  int AddToCache(const IStringT& name, std::unique_ptr<ColorMap>& colors);
  // Lets the oldest cached category go, keeping its map's storage for the
  // next build; nothing when the cache is empty.
  void EvictOldest() noexcept;
  // GetColor's steps after the category is measured: LookupColor with the
  // name, then with the common category.
  int LookupWithFallback(const IStringT& name, NCAColorIndex index, COLORREF* color);
  // LookupColor's steps when no map is remembered for the category: its map
  // in m_preloaded, then in m_cache, else built on demand, made current. Null
  // when there is none; then no category is current.
  const ColorMap* FindColors(const IStringT& category);
  // The table's first scheme row named `name`, or null (also for a null
  // table). Throws HResultError(E_FAIL) when a scheme row before it holds a
  // null name.
  static const SchemeColors* FindScheme(const SchemeTable* table, const char* name);

 private:
  // What the table remembers of its recent queries. Declared before the
  // category maps: they tell it of every change, until they go.
  QueryMemory m_memory;

 protected:
  // Categories built by LoadScheme. Owned, and owns every ColorMap it holds.
  std::unique_ptr<CategoryMap> m_preloaded;
  // Categories built on first query, oldest first. Owned, and owns every
  // ColorMap it holds.
  std::unique_ptr<CategoryMap> m_cache;
  IStringT m_defaultScheme;
  // The installed tables: not owned, never copied; each must outlive the
  // object or be replaced first. Null behaves as a table without rows.
  const SchemeNameTable* m_schemeNames;
  const SchemeTable* m_preloadTable;
  const SchemeTable* m_onDemandTable;
  IStringT m_scheme;
  // kCategoryCacheLimit, set once by the constructor. The cache holds at
  // most one more than this.
  unsigned int m_cacheLimit;

 private:
  // The storage of the map the cache let go last, for the next build. Given
  // back by TrimCache and destruction.
  std::unique_ptr<ColorMap> m_spareColors;
  // The on-demand table's categories of the scheme last built from.
  CategoryIndex m_onDemandIndex;
};
