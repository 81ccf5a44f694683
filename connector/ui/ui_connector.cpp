#include "connector/ui/ui_connector.h"

#include "connector/base/guids.h"
#include "connector/com/module_state.h"

COVUIConnector::~COVUIConnector() = default;

HRESULT COVUIConnector::QueryInterface(REFIID riid, void** ppv) noexcept {
  const HRESULT own = QueryOwnInterface<IUIConnector>(this, IID_IUIConnector, riid, ppv);
  if (own != E_NOINTERFACE) {
    return own;
  }
  if (SameGuid(riid, IID_IColorTable)) {
    // The table carries the caller's reference; the connector gains none.
    // A caller must test the pointer as well as the result, which is S_OK
    // unless setting the table up ran out of memory.
    return GetColorTable(reinterpret_cast<IColorTable**>(ppv));
  }
  return E_NOINTERFACE;
}

ULONG COVUIConnector::AddRef() noexcept {
  return NPComRoot::AddRef();
}

ULONG COVUIConnector::Release() noexcept {
  return ReleaseObject(this, &g_pUIConnector);
}

HINSTANCE COVUIConnector::GetInstanceHandle() noexcept {
  return ModuleInstance();
}

// The placeholders answer their constant whatever they are given.
int COVUIConnector::Reserved09(int) noexcept {
  return 0;
}
int COVUIConnector::Reserved10(int) noexcept {
  return 0;
}
int COVUIConnector::Reserved12(int) noexcept {
  return 0;
}
int COVUIConnector::Reserved13(int, int) noexcept {
  return 0;
}
