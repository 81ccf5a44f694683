// The built OVConnector.dll loaded by file, as a host that bypasses the
// registry loads it, with its exports looked up by name.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "connector/com/handles.h"
#include "tools/export_of.h"

class LoadedDll {
 public:
  typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);
  typedef HRESULT(STDAPICALLTYPE* PlainExportFn)();

  LoadedDll() : m_module(UniqueHModule::Adopt(LoadLibraryW(L"OVConnector.dll"))) {}
  explicit LoadedDll(const wchar_t* path) : m_module(UniqueHModule::Adopt(LoadLibraryW(path))) {}

  HMODULE Module() const { return m_module.Get(); }
  FARPROC Export(const char* name) const { return GetProcAddress(m_module.Get(), name); }

  // An export as a function of the given type, or null when it is missing.
  template <class Function>
  Function ExportAs(const char* name) const {
    return ExportOf<Function>(m_module.Get(), name);
  }
  GetClassObjectFn GetClassObject() const {
    return ExportAs<GetClassObjectFn>("DllGetClassObject");
  }
  PlainExportFn CanUnloadNow() const { return ExportAs<PlainExportFn>("DllCanUnloadNow"); }

  // FreeLibrary now, answering its result; nothing is held afterwards.
  bool Free() { return FreeLibrary(m_module.Detach()) != FALSE; }

 private:
  UniqueHModule m_module;  // freed with the object, unless Free came first
};
