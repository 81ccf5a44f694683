// The built OVConnector.dll loaded by file, as a host that bypasses the
// registry loads it, with its exports looked up by name.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

class LoadedDll {
 public:
  typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);
  typedef HRESULT(STDAPICALLTYPE* PlainExportFn)();

  LoadedDll() : m_module(LoadLibraryW(L"OVConnector.dll")) {}
  ~LoadedDll() {
    if (m_module != nullptr) {
      FreeLibrary(m_module);
    }
  }
  LoadedDll(const LoadedDll&) = delete;
  LoadedDll& operator=(const LoadedDll&) = delete;

  HMODULE Module() const { return m_module; }
  FARPROC Export(const char* name) const { return GetProcAddress(m_module, name); }

  // An export as a function of the given type, or null when it is missing.
  template <class Function>
  Function ExportAs(const char* name) const {
    // Through the generic function type, which any function type converts from.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(Export(name)));
  }
  GetClassObjectFn GetClassObject() const {
    return ExportAs<GetClassObjectFn>("DllGetClassObject");
  }
  PlainExportFn CanUnloadNow() const { return ExportAs<PlainExportFn>("DllCanUnloadNow"); }

 private:
  HMODULE m_module;
};
