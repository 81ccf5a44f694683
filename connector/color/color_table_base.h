// CColorTableBase: the colour table behind IColorTable. For the current
// scheme and a named category it answers what colour a colour index stands
// for: a fixed COLORREF, or the present value of a Windows system colour.
//
// Each category's colours are held in a ColorMap. The categories of the
// preload table are built when a scheme is loaded (m_preloaded); those of the
// on-demand table at their first query, into a cache that keeps at most
// m_cacheLimit + 1 of them and evicts the oldest first (m_cache). The last
// category used is remembered, so a run of queries for one category costs one
// comparison of names.
//
// Every IColorTable method runs through the shared boundary: whatever fails
// inside (out of memory, a null name that reaches a comparison) ends the
// method with its failure value, and the object stays usable.
#pragma once

#include <memory>

#include "connector/base/platform.h"
#include "connector/color/color_map.h"
#include "connector/color/color_records.h"
#include "connector/color/color_table_interface.h"
#include "connector/color/nc_vector_map.h"
#include "connector/color/recent_categories.h"
#include "connector/color/recent_colors.h"
#include "connector/com/np_com_root.h"
#include "connector/text/istring.h"

// Category name to its ColorMap. The maps pointed to are owned by the colour
// table that holds the category map, not by the category map itself.
typedef NCVectorMap<IStringT, ColorMap*> CategoryMap;

class CColorTableBase : public IColorTable, public NPComRoot {
 public:
  CColorTableBase();
  ~CColorTableBase() override;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IColorTable
  int STDMETHODCALLTYPE Initialize() override;
  int STDMETHODCALLTYPE GetColor(BSTR category, NCAColorIndex index, COLORREF* color) override;
  int STDMETHODCALLTYPE GetSchemeCount() override;
  const char* STDMETHODCALLTYPE GetSchemeDisplayName(int index) override;
  const char* STDMETHODCALLTYPE GetSchemeName(int index) override;
  int STDMETHODCALLTYPE GetSchemeIndex(const char* name) override;
  const char* STDMETHODCALLTYPE GetDefaultScheme() override;
  int STDMETHODCALLTYPE SetScheme(const char* name) override;
  const char* STDMETHODCALLTYPE GetScheme() override;
  int STDMETHODCALLTYPE TrimCache(unsigned int count) override;
  unsigned int STDMETHODCALLTYPE GetCacheLimit() override;
  void STDMETHODCALLTYPE SetDefaultScheme(const char* name) override;
  void STDMETHODCALLTYPE SetSchemeNameTable(const SchemeNameTable* table) override;
  void STDMETHODCALLTYPE SetPreloadTable(const SchemeTable* table) override;
  void STDMETHODCALLTYPE SetOnDemandTable(const SchemeTable* table) override;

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
  // Inserts the colours of one category row into `colors`, in row order.
  // 0 at the first repeated index (the whole category is refused: the caller
  // frees the partly built map), else 1.
  static int BuildColorMap(const CategoryColors& category, ColorMap& colors);
  // Builds the category from the on-demand table's row for the current scheme
  // and caches it. The new map, owned by m_cache, or null.
  ColorMap* LoadCategoryOnDemand(const IStringT& category);
  // Adds a map to the cache, evicting the oldest category first when the
  // cache is full. On 1 the cache owns the map; on 0 (the name is already
  // cached) the caller still does.
  int AddToCache(const IStringT& name, ColorMap* map);
  // Frees the oldest cached category's map and forgets it; nothing when the
  // cache is empty.
  void EvictOldest();
  // GetColor's steps after the category is measured. LookupColor with the
  // name, then with the common category.
  int LookupWithFallback(const IStringT& name, NCAColorIndex index, COLORREF* color);
  // For a name that no recent query had: converts it first.
  int LookupNewName(BSTR category, NCAColorIndex index, COLORREF* color);
  // LookupColor's steps when the category may not be the current one (its
  // text is not m_lastCategory's): keeps the current map if the names are
  // equal after all; otherwise finds the category's map (in m_preloaded,
  // then m_cache, else built on demand) and makes it current. 0 when there
  // is none; then no category is current.
  int SelectCategory(const IStringT& category, const char* text);
  // Frees every map of a category map, then empties it.
  void ClearCategoryMap(CategoryMap& categories);
  // Adds a category to a category map, as its Add does.
  int AddCategory(CategoryMap& categories, const IStringT& name, ColorMap* colors);
  // The table's first scheme row named `name`, or null (also for a null table).
  static const SchemeColors* FindScheme(const SchemeTable* table, const IStringT& name);

  // The map of the category named by m_lastCategory, for the fast path; null
  // when no category is current. Not owned: it always points into
  // m_preloaded or m_cache, and is cleared whenever its map is freed.
  ColorMap* m_currentColors;
  // Categories built by LoadScheme. Owned, with every ColorMap it points to.
  std::unique_ptr<CategoryMap> m_preloaded;
  // Categories built on first query, oldest first. Owned, with every
  // ColorMap it points to.
  std::unique_ptr<CategoryMap> m_cache;
  IStringT m_defaultScheme;
  // The installed tables: not owned, never copied; each must outlive the
  // object or be replaced first. Null behaves as a table without rows.
  const SchemeNameTable* m_schemeNames;
  const SchemeTable* m_preloadTable;
  const SchemeTable* m_onDemandTable;
  IStringT m_scheme;
  // Meaningless while m_currentColors is null.
  IStringT m_lastCategory;
  // Set once by the constructor. The cache holds at most one more than this.
  unsigned int m_cacheLimit;

  // "NCAll_Common", made once: a query falls back to it, and an empty query
  // names it.
  const IStringT m_commonCategory;
  // The categories of the last few queries with what the category maps hold
  // for them, so that asking about the same categories again makes no new
  // string and, while the maps are unchanged, asks them nothing. Forgets its
  // maps whenever m_preloaded or m_cache changes.
  RecentCategories m_recentCategories;
  // The entries that the last queries found in their ColorMaps, so that a
  // repeated query reads one slot. Forgets a map's entries before the map
  // is freed.
  RecentColors m_recentColors;
  // m_lastCategory's text pointer, set with it: the fast path compares it
  // with the category's without a call.
  const char* m_lastCategoryText;
};
