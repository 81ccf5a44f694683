/*
 * Puts a switchable gate between the COM runtime and the library's DllGetClassObject. On Windows
 * the gate is a class object whose CreateInstance asks the library for a factory; natively it is a
 * function handed to the platform layer. Both read s_refusing on every request, so Refuse acts on
 * the next one without registering again. The flag and cookie are shared by the whole program, so
 * InProcServer scopes must not overlap.
 */
#include "tests/support/in_proc_server.h"

#include "connector/base/guids.h"
#include "connector/base/platform.h"
#include "connector/module/exports.h"

#ifndef _WIN32
#include "pal/test_hooks.h"
#endif

namespace {

bool s_refusing = false;

}  // namespace

#ifdef _WIN32

namespace {

// A class object owned by this program, not by the library: it forwards each
// request to a fresh factory of the library, so it holds nothing between
// requests and never counts in the module lock count.
class ForwardingFactory : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    *ppv = nullptr;
    if (SameGuid(riid, IID_IUnknown) || SameGuid(riid, IID_IClassFactory)) {
      *ppv = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // The object is static and never deleted, so no count is kept; the fixed answers only stay above
  // zero.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    *ppv = nullptr;
    if (s_refusing) {
      return CLASS_E_CLASSNOTAVAILABLE;
    }
    IClassFactory* factory = nullptr;
    HRESULT result = DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                                       reinterpret_cast<void**>(&factory));
    if (FAILED(result)) {
      return result;
    }
    result = factory->CreateInstance(outer, riid, ppv);
    // Drops only the factory; an object just created lives on by the caller's reference.
    factory->Release();
    return result;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

ForwardingFactory s_forwarder;
DWORD s_cookie = 0;

}  // namespace

InProcServer::InProcServer() {
  s_refusing = false;
  // COM must be initialized on this thread before the class is registered; the destructor undoes
  // both in reverse.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  CoRegisterClassObject(CLSID_OVConnector, &s_forwarder, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                        &s_cookie);
}

InProcServer::~InProcServer() {
  CoRevokeClassObject(s_cookie);
  CoUninitialize();
}

void InProcServer::Refuse(bool refuse) {
  s_refusing = refuse;
}

#else

namespace {

HRESULT RefusableGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
  if (s_refusing) {
    *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  return DllGetClassObject(clsid, iid, object);
}

}  // namespace

InProcServer::InProcServer() {
  s_refusing = false;
  PalRegistryReset();
  // Follows the reset, which would otherwise wipe the new registration.
  DllRegisterServer();
  PalSetInProcServer(RefusableGetClassObject);
}

InProcServer::~InProcServer() {
  PalSetInProcServer(nullptr);
  PalRegistryReset();
}

void InProcServer::Refuse(bool refuse) {
  s_refusing = refuse;
}

#endif
