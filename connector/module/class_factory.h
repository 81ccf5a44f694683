// The class factory of the connector class. A new factory is made for every
// DllGetClassObject call; it holds no pointer to anything it creates.
#pragma once

#include "connector/base/platform.h"
#include "connector/com/np_com_root.h"

// The IClassFactory half: QueryInterface and LockServer. A factory counts in
// the module lock count while referenced, as every host-facing object does.
class ClassFactory : public IClassFactory, public NPComRoot {
 public:
  ClassFactory() noexcept = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  // At zero: destroys the factory.
  ULONG STDMETHODCALLTYPE Release() noexcept override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                           void** ppv) noexcept override = 0;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) noexcept override;

  // Declared after the interface methods, so it follows them in the table.
  ~ClassFactory() override;
};

// The factory of the library's one class: it picks what to hand out by the
// requested interface identifier alone.
class CFOVConnector : public ClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                           void** ppv) noexcept override;
  ~CFOVConnector() override;
};
