#include "connector/ui/master_ui_connector.h"

#include "connector/base/guids.h"
#include "connector/com/create_sibling.h"
#include "connector/com/module_state.h"
#include "connector/ui/ui_connector.h"

COVMasterUIConnector::~COVMasterUIConnector() {
  // The UI connector's link back is not counted, so it may outlive this
  // master (a host can keep the UI connector). Take it out first, from the
  // connector held and from the process's one live UI connector, so that no
  // later colour table set-up calls through a master that is gone. The
  // members then release the property object and the UI connector.
  Unlink(m_uiConnector.Get());
  if (g_pUIConnector != nullptr) {
    Unlink(static_cast<IUIConnector*>(g_pUIConnector));
  }
}

void COVMasterUIConnector::Unlink(IUIConnector* connector) noexcept {
  if (connector != nullptr && connector->GetMaster() == this) {
    connector->SetMaster(nullptr);
  }
}

HRESULT COVMasterUIConnector::QueryInterface(REFIID riid, void** ppv) noexcept {
  const HRESULT own = QueryOwnInterface<IMasterUIConnector>(this, IID_IMasterUIConnector, riid,
                                                            ppv);
  if (own != E_NOINTERFACE) {
    return own;
  }
  if (SameGuid(riid, IID_IAppUIProperty)) {
    if (!m_appUIProperty) {
      // The factory hands out the process's one property object. A failure
      // leaves none held, and the next request tries again.
      m_appUIProperty = CreateSibling<IAppUIProperty>(CLSID_OVConnector, IID_IAppUIProperty);
    }
    if (m_appUIProperty) {
      m_appUIProperty->AddRef();
    }
    // S_OK either way: the caller tests the pointer. The master itself
    // gains no reference.
    *ppv = m_appUIProperty.Get();
    return S_OK;
  }
  return E_NOINTERFACE;
}

ULONG COVMasterUIConnector::AddRef() noexcept {
  return NPComRoot::AddRef();
}

ULONG COVMasterUIConnector::Release() noexcept {
  return ReleaseObject(this, &g_pMasterUIConnector);
}

int COVMasterUIConnector::Reserved04() noexcept {
  return 1;
}

int COVMasterUIConnector::Disconnect() noexcept {
  m_uiConnector.Reset();
  m_appUIProperty.Reset();
  return 1;
}

int COVMasterUIConnector::Connect() noexcept {
  m_uiConnector.Reset();
  // The factory hands out the process's one UI connector: the same one while
  // anybody still holds it.
  m_uiConnector = CreateSibling<IUIConnector>(CLSID_OVConnector, IID_IUIConnector);
  if (!m_uiConnector) {
    return 0;
  }
  return m_uiConnector->SetMaster(this) == 0 ? 0 : 1;
}

int COVMasterUIConnector::Reserved07(int) noexcept {
  return 1;
}

int COVMasterUIConnector::IsConnected() noexcept {
  return m_uiConnector ? 1 : 0;
}

int COVMasterUIConnector::GetUIConnector09(int, IUIConnector** out) noexcept {
  return GetUIConnector(out);
}

int COVMasterUIConnector::Reserved10(int) noexcept {
  return 0;
}

int COVMasterUIConnector::GetUIConnector(IUIConnector** out) noexcept {
  if (!m_uiConnector || out == nullptr) {
    return 0;
  }
  m_uiConnector->AddRef();
  *out = m_uiConnector.Get();
  return 1;
}

int COVMasterUIConnector::GetUIConnector12(int, IUIConnector** out) noexcept {
  return GetUIConnector(out);
}

int COVMasterUIConnector::Reserved13() noexcept {
  return 1;
}

int COVMasterUIConnector::CheckConnected() noexcept {
  // Through the method table, as a derived class would expect.
  return IsConnected();
}

int COVMasterUIConnector::GetUIConnector15(int, IUIConnector** out) noexcept {
  return GetUIConnector(out);
}

void COVMasterUIConnector::Reserved16(int) noexcept {}

int COVMasterUIConnector::Reserved17() noexcept {
  return 0;
}
