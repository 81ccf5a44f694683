// CColorTableBase: the colour table behind IColorTable. For the current
// scheme and a named category it answers what colour a colour index stands
// for: a fixed COLORREF, or the present value of a Windows system colour.
//
// Each category's colours are held in a ColorMap. The categories of the
// preload table are built when a scheme is loaded (m_preloaded); those of the
// on-demand table at their first query, into a cache that keeps at most
// m_cacheLimit + 1 of them and evicts the oldest first (m_cache). What the
// table remembers of recent queries (their names, what the maps hold for
// them, the last category used) is one QueryMemory, which both maps keep up
// to date: a run of queries for one category costs one comparison of
// pointers.
//
// The methods that can fail inside (out of memory, a null name that reaches a
// comparison) are handed the failure as a value and end with their own
// failure value, the object staying usable (see boundary.h).
#pragma once

#include "connector/base/owned.h"
#include "connector/base/platform.h"
#include "connector/color/category_map.h"
#include "connector/color/color_map.h"
#include "connector/color/color_records.h"
#include "connector/color/query_memory.h"
#include "connector/color/spare_storage.h"
#include "connector/com/np_com_root.h"
#include "connector/text/istring.h"

class CColorTableBase : public IColorTable, public NPComRoot {
 public:
  // Holds no names yet: Construct gives it those.
  CColorTableBase() noexcept;
  ~CColorTableBase() override;
  // The part of construction that takes memory: the names the table starts
  // with. Called once by whoever makes the table, before anything else; a
  // table whose Construct failed is destroyed unused.
  HRESULT Construct() noexcept;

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

  // The object's own operations, after the interface methods. Each answers
  // an HRESULT, S_FALSE for "no", which the interface methods turn into
  // their own answers.
  //
  // Makes the default scheme the current one.
  virtual void SelectDefaultScheme() noexcept;
  // Empties both category maps and builds every category of the current
  // scheme's preload row into m_preloaded. S_OK on success; S_FALSE when the
  // scheme is not in the preload table, or a category cannot be built or is
  // repeated; a failure as it came (the categories added before either stay).
  virtual HRESULT LoadScheme() noexcept;
  // Finds the category's ColorMap (the fast path, m_preloaded, m_cache, or a
  // new on-demand build) and resolves one colour index. S_OK with the colour
  // written; S_FALSE, or a failure, with *color unchanged.
  virtual HRESULT LookupColor(const IStringT& category, NCAColorIndex index,
                              COLORREF* color) noexcept;

 protected:
  // A map of the category row's colours in *built, in a spare map's storage
  // when there is one. S_FALSE when an index repeats (the whole category is
  // refused).
  HRESULT BuildColorMap(const CategoryColors& category, Owned<ColorMap>* built) noexcept;
  // Builds the category from the on-demand table's row for the current scheme
  // and caches it. S_OK with the new map, held by m_cache, in *built; S_FALSE
  // when the table has no such row.
  HRESULT LoadCategoryOnDemand(const IStringT& category, const ColorMap** built) noexcept;
  // Adds a map to the cache, evicting the oldest category first when the
  // cache is full. On S_OK the cache holds the map (`colors` is left null);
  // otherwise (the name is already cached, S_FALSE, or a failure) it stays
  // the caller's.
  HRESULT AddToCache(const IStringT& name, Owned<ColorMap>& colors) noexcept;
  // Lets the oldest cached category go, keeping its map's storage for the
  // next build; nothing when the cache is empty.
  void EvictOldest() noexcept;
  // GetColor's steps after the category is measured: LookupColor with the
  // name, then, when it has no colour, with the common category.
  HRESULT LookupWithFallback(const IStringT& name, NCAColorIndex index, COLORREF* color) noexcept;
  // LookupColor's steps when no map is remembered for the category: finds
  // its map (in m_preloaded, then m_cache, else built on demand) and makes it
  // current, giving it in *found. S_FALSE when there is none, or a failure;
  // then no category is current.
  HRESULT FindColors(const IStringT& category, const ColorMap** found) noexcept;
  // The table's first scheme row named `name` in *found, or null (also for a
  // null table). E_FAIL when the search reaches a row with a null name.
  static HRESULT FindScheme(const SchemeTable* table, const char* name,
                            const SchemeColors** found) noexcept;

 private:
  // What the table remembers of its recent queries. Declared before the
  // category maps: they tell it of every change, until they go.
  QueryMemory m_memory;

 protected:
  // Categories built by LoadScheme; owns every ColorMap it holds.
  CategoryMap m_preloaded;
  // Categories built on first query, oldest first; owns every ColorMap it
  // holds.
  CategoryMap m_cache;
  IStringT m_defaultScheme;
  // The installed tables: not owned, never copied; each must outlive the
  // object or be replaced first. Null behaves as a table without rows. The
  // host may change their rows in place, or free a table and install
  // another at the same address, between any two calls: nothing learnt from
  // a table is kept, but for the maps built from it, and every search reads
  // the table as it stands.
  const SchemeNameTable* m_schemeNames;
  const SchemeTable* m_preloadTable;
  const SchemeTable* m_onDemandTable;
  IStringT m_scheme;
  // kCategoryCacheLimit, set once by the constructor. The cache holds at
  // most one more than this.
  unsigned int m_cacheLimit;

 private:
  // The maps the category maps let go, for the next builds.
  SpareStorage m_spares;
};
