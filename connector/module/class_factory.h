// The class factory of the connector class. A new factory is made for every
// DllGetClassObject call; it holds no pointer to anything it creates.
#pragma once

#include "connector/base/platform.h"

// The IClassFactory half: reference count, QueryInterface and LockServer.
class ClassFactory : public IClassFactory {
 public:
  ClassFactory() noexcept : m_cRef(0) {}

  ClassFactory(const ClassFactory&) = delete;
  ClassFactory& operator=(const ClassFactory&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                           void** ppv) override = 0;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) override;

  // Declared after the interface methods, so it follows them in the table.
  virtual ~ClassFactory();

 private:
  // Plain, not atomic: a factory is used by one thread at a time.
  LONG m_cRef;
};

// The factory of the library's one class: it picks what to hand out by the
// requested interface identifier alone.
class CFOVConnector : public ClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                           void** ppv) override;
  ~CFOVConnector() override;
};
