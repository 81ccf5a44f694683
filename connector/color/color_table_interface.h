// IColorTable: the host-defined interface of the colour table, 18 methods
// with IUnknown's three. The order and the argument count of every method are
// part of the binary contract. Apart from QueryInterface, methods answer plain
// values: 1 or 0, a pointer or null, -1 for a scheme not found.
#pragma once

#include "connector/base/platform.h"
#include "connector/color/color_records.h"

struct IColorTable : public IUnknown {
  virtual int STDMETHODCALLTYPE Initialize() = 0;
  virtual int STDMETHODCALLTYPE GetColor(BSTR category, NCAColorIndex index,
                                         COLORREF* color) = 0;
  virtual int STDMETHODCALLTYPE GetSchemeCount() = 0;
  virtual const char* STDMETHODCALLTYPE GetSchemeDisplayName(int index) = 0;
  virtual const char* STDMETHODCALLTYPE GetSchemeName(int index) = 0;
  virtual int STDMETHODCALLTYPE GetSchemeIndex(const char* name) = 0;
  virtual const char* STDMETHODCALLTYPE GetDefaultScheme() = 0;
  virtual int STDMETHODCALLTYPE SetScheme(const char* name) = 0;
  virtual const char* STDMETHODCALLTYPE GetScheme() = 0;
  virtual int STDMETHODCALLTYPE TrimCache(unsigned int count) = 0;
  virtual unsigned int STDMETHODCALLTYPE GetCacheLimit() = 0;
  virtual void STDMETHODCALLTYPE SetDefaultScheme(const char* name) = 0;
  virtual void STDMETHODCALLTYPE SetSchemeNameTable(const SchemeNameTable* table) = 0;
  virtual void STDMETHODCALLTYPE SetPreloadTable(const SchemeTable* table) = 0;
  virtual void STDMETHODCALLTYPE SetOnDemandTable(const SchemeTable* table) = 0;

 protected:
  ~IColorTable() = default;
};
