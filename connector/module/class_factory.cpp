#include "connector/module/class_factory.h"

#include "connector/base/guids.h"
#include "connector/color/ov_color_table.h"
#include "connector/com/module_state.h"
#include "connector/com/np_com_root.h"
#include "connector/com/singleton_apartment.h"
#include "connector/ui/app_ui_property.h"
#include "connector/ui/master_ui_connector.h"
#include "connector/ui/ui_connector.h"

namespace {

// Hands out the live object of a singleton class through `live`, or makes it
// (a singleton's life is told beside the pointers, in module_state.h). When
// there is no room for a new object, nothing is left behind, the claim
// included, and the answer is E_OUTOFMEMORY.
template <class Object, class Make>
[[nodiscard]] HRESULT HandOutSingleton(Object*& live, REFIID riid, void** ppv, Make make) noexcept {
  // While another thread's apartment holds the singletons, this thread may
  // not be handed them.
  const SingletonApartment::Claim claim;
  if (!claim.Granted()) {
    return RPC_E_WRONG_THREAD;
  }
  if (live != nullptr) {
    return live->QueryInterface(riid, ppv);
  }
  Object* created = make();
  if (created == nullptr) {
    return E_OUTOFMEMORY;
  }
  const HRESULT result = created->QueryInterface(riid, ppv);
  if (FAILED(result)) {
    delete created;
    return result;
  }
  live = created;
  SingletonApartment::Born();
  return result;
}

}  // namespace

HRESULT ClassFactory::QueryInterface(REFIID riid, void** ppv) noexcept {
  return QueryOwnInterface<IClassFactory>(this, IID_IClassFactory, riid, ppv);
}

ULONG ClassFactory::AddRef() noexcept {
  return NPComRoot::AddRef();
}

ULONG ClassFactory::Release() noexcept {
  // No singleton: a new factory is made for every request.
  return ReleaseObject<ClassFactory>(this, nullptr);
}

HRESULT ClassFactory::LockServer(BOOL fLock) noexcept {
  // Not paired or bounded: every call moves the count by one.
  if (fLock) {
    LockModule();
  } else {
    UnlockModule();
  }
  return S_OK;
}

ClassFactory::~ClassFactory() = default;

HRESULT CFOVConnector::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) noexcept {
  if (ppv == nullptr) {
    return E_POINTER;
  }
  *ppv = nullptr;
  // Aggregation is refused before the interface identifier is looked at.
  if (pUnkOuter != nullptr) {
    return CLASS_E_NOAGGREGATION;
  }
  // A new colour table for every request. When there is no room for it,
  // nothing is left behind.
  if (SameGuid(riid, IID_IColorTable)) {
    COVColorTable* table = COVColorTable::Create();
    if (table == nullptr) {
      return E_OUTOFMEMORY;
    }
    const HRESULT result = table->QueryInterface(riid, ppv);
    if (FAILED(result)) {
      delete table;
    }
    return result;
  }
  if (SameGuid(riid, IID_IAppUIProperty)) {
    return HandOutSingleton(g_pAppUIProperty, riid, ppv, [] { return new COVUIProperty(); });
  }
  if (SameGuid(riid, IID_IUIConnector)) {
    return HandOutSingleton(g_pUIConnector, riid, ppv,
                            [] { return new COVUIConnector(&CLSID_OVConnector); });
  }
  if (SameGuid(riid, IID_IMasterUIConnector)) {
    return HandOutSingleton(g_pMasterUIConnector, riid, ppv,
                            [] { return new COVMasterUIConnector(); });
  }
  // No object can be created by asking for its IUnknown.
  return E_NOINTERFACE;
}

CFOVConnector::~CFOVConnector() = default;
