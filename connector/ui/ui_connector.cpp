#include "connector/ui/ui_connector.h"

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/com/module_state.h"

COVUIConnector::~COVUIConnector() = default;

HRESULT COVUIConnector::QueryInterface(REFIID riid, void** ppv) {
  return GuardHResult([&]() -> HRESULT {
    const HRESULT own = QueryOwnInterface<IUIConnector>(this, IID_IUIConnector, riid, ppv);
    if (own != E_NOINTERFACE) {
      return own;
    }
    if (SameGuid(riid, IID_IColorTable)) {
      // The table carries the caller's reference; the connector gains none.
      // A caller must test the pointer as well as the result.
      *ppv = GetColorTable();
      return S_OK;
    }
    return E_NOINTERFACE;
  });
}

ULONG COVUIConnector::AddRef() {
  return GuardValue<ULONG>(0, [this] { return NPComRoot::AddRef(); });
}

ULONG COVUIConnector::Release() {
  return GuardValue<ULONG>(0, [this] { return ReleaseObject(this, &g_pUIConnector); });
}

HINSTANCE COVUIConnector::GetInstanceHandle() {
  return GuardValue<HINSTANCE>(nullptr, [] { return ModuleInstance(); });
}

// The placeholders answer their constant whatever they are given; nothing in
// them can fail, so they need no boundary of their own.
int COVUIConnector::Reserved09(int) {
  return 0;
}
int COVUIConnector::Reserved10(int) {
  return 0;
}
int COVUIConnector::Reserved12(int) {
  return 0;
}
int COVUIConnector::Reserved13(int, int) {
  return 0;
}
