// CColorTableBase: the colour table behind IColorTable. For the current
// scheme and a named category it answers what colour a colour index stands
// for: a fixed COLORREF, or the present value of a Windows system colour.
//
// Each category's colours are held in a ColorMap. The categories of the
// preload table are built when a scheme is loaded (m_preloaded); those of the
// on-demand table at their first query (LoadCategoryOnDemand, here), into the
// cache (CategoryCache, which holds the cache's policy). A query that finds
// no colour falls back to the categories of fallback_categories.h. What the
// table remembers of recent queries is one QueryMemory, which says what may
// be remembered about a host's tables.
//
// A query reads: GetColor finds the slot of the host's text once (QueryMemory):
// where the host's way of asking leads, on a path of its own that answers
// from the slot's map when it holds the index. Otherwise LookupColor reads
// the slot's map, or, when none is remembered, asks m_preloaded, then the
// cache, then the on-demand table as it stands, and records the answer in the
// slot; a query without a colour then does the same with each fallback
// category's slot.
//
// The methods that can fail inside (out of memory, a null name that reaches a
// comparison) are handed the failure as a value and end with their own
// failure value, the object staying usable (see boundary.h).
#pragma once

#include "connector/base/out_of_line.h"
#include "connector/base/owned.h"
#include "connector/base/platform.h"
#include "connector/color/category_cache.h"
#include "connector/color/category_map.h"
#include "connector/color/color_map.h"
#include "connector/color/color_records.h"
#include "connector/color/query_memory.h"
#include "connector/color/query_slot.h"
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
  [[nodiscard]] HRESULT Construct() noexcept;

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

  // The object's own operations, after the interface methods.
  //
  // Makes the default scheme the current one.
  virtual void SelectDefaultScheme() noexcept;
  // Empties both category maps and builds every category of the current
  // scheme's preload row into m_preloaded. S_OK on success; S_FALSE when the
  // scheme is not in the preload table, or a category cannot be built or is
  // repeated; a failure as it came (the categories added before either stay).
  [[nodiscard]] virtual HRESULT LoadScheme() noexcept;
  // Finds the category's ColorMap (the one its slot remembers, else in
  // m_preloaded, the cache, or a new on-demand build, remembered in the slot)
  // and resolves one colour index. S_OK with the colour written; S_FALSE, or
  // a failure, with *color unchanged.
  [[nodiscard]] virtual HRESULT LookupColor(QuerySlot& category, NCAColorIndex index,
                                            COLORREF* color) noexcept;

 protected:
  // A map of the category row's colours in *built, in a spare map's storage
  // when there is one. S_FALSE when an index repeats (the whole category is
  // refused).
  [[nodiscard]] HRESULT BuildColorMap(const CategoryColors& category,
                                      Owned<ColorMap>* built) noexcept;
  // Builds the category from the on-demand table's row for the current scheme,
  // read as the table stands now, and caches it under the query's name (the
  // row's, byte for byte). S_OK with the new map, held by the cache, in
  // *built; S_FALSE when the table has no such row.
  [[nodiscard]] HRESULT LoadCategoryOnDemand(const IStringT& category,
                                             const ColorMap** built) noexcept;
  // GetColor's answer of a system colour, out of line: the call it makes
  // would have GetColor's own path save what it holds.
  OVC_OUT_OF_LINE static int AnswerSystemColor(COLORREF which, COLORREF* color) noexcept;
  // GetColor's road for every query that its own path does not answer;
  // `recent` is the category's slot when GetColor's path found it, else
  // null. Out of line, so that GetColor's own path saves only the registers
  // it uses.
  OVC_OUT_OF_LINE int AnswerQuery(BSTR category, NCAColorIndex index, COLORREF* color,
                                  QuerySlot* recent) noexcept;
  // LookupColor for the category, then, while there is no colour, for each
  // fallback category in turn; a failure ends it.
  [[nodiscard]] HRESULT LookupWithFallback(QuerySlot& category, NCAColorIndex index,
                                           COLORREF* color) noexcept;
  // LookupColor for each fallback category in turn, while there is no
  // colour; a failure ends it. S_FALSE when none has the index.
  [[nodiscard]] HRESULT LookupInFallbacks(NCAColorIndex index, COLORREF* color) noexcept;
  // LookupColor's steps when the slot remembers no map: finds the map (in
  // m_preloaded, then the cache, else built on demand) and remembers it in
  // the slot. S_FALSE when there is none, or a failure.
  [[nodiscard]] HRESULT FindColors(QuerySlot& category, const ColorMap** found) noexcept;
  // The table's first scheme row named `name` in *found, or null: S_FALSE
  // (also for a null table). E_FAIL when the search reaches a row with a null
  // name.
  [[nodiscard]] static HRESULT FindScheme(const SchemeTable* table, const char* name,
                                          const SchemeColors** found) noexcept;

 private:
  // What the table remembers of its recent queries. Declared before the
  // category maps: they tell it of every change, until they go.
  QueryMemory m_memory;
  // The maps the category maps let go, for the next builds. Declared before
  // them: they give to it until they go.
  SpareStorage m_spares;

 protected:
  // Categories built by LoadScheme; owns every ColorMap it holds.
  CategoryMap m_preloaded;
  // Categories built on first query; owns every ColorMap it holds.
  CategoryCache m_cache;
  IStringT m_defaultScheme;
  // The installed tables: not owned, never copied; each must outlive the
  // object or be replaced first. Null behaves as a table without rows. The
  // host may change their rows between any two calls: every search reads
  // them as they stand (see QueryMemory).
  const SchemeNameTable* m_schemeNames;
  const SchemeTable* m_preloadTable;
  const SchemeTable* m_onDemandTable;
  IStringT m_scheme;
};
