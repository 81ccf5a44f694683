#include "connector/ui/master_ui_connector.h"

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/com/module_state.h"
#include "connector/ui/ui_connector.h"

COVMasterUIConnector::~COVMasterUIConnector() {
  // The UI connector's link back is not counted, so it may outlive this
  // master (a host can keep the UI connector). Take it out first, from the
  // connector held and from the process's one live UI connector, so that no
  // later colour table set-up calls through a master that is gone.
  Unlink(m_uiConnector);
  if (g_pUIConnector != nullptr) {
    Unlink(static_cast<IUIConnector*>(g_pUIConnector));
  }
  if (m_appUIProperty != nullptr) {
    IAppUIProperty* property = m_appUIProperty;
    m_appUIProperty = nullptr;
    property->Release();
  }
  DropUIConnector();
}

void COVMasterUIConnector::Unlink(IUIConnector* connector) noexcept {
  if (connector != nullptr && connector->GetMaster() == this) {
    connector->SetMaster(nullptr);
  }
}

void COVMasterUIConnector::DropUIConnector() noexcept {
  if (m_uiConnector != nullptr) {
    IUIConnector* connector = m_uiConnector;
    m_uiConnector = nullptr;
    connector->Release();
  }
}

HRESULT COVMasterUIConnector::QueryInterface(REFIID riid, void** ppv) {
  return GuardHResult([&]() -> HRESULT {
    const HRESULT own =
        QueryOwnInterface<IMasterUIConnector>(this, IID_IMasterUIConnector, riid, ppv);
    if (own != E_NOINTERFACE) {
      return own;
    }
    if (SameGuid(riid, IID_IAppUIProperty)) {
      if (m_appUIProperty == nullptr) {
        // Comes back into the library's class factory, which hands out the
        // process's one property object. A failure leaves none held, and the
        // next request tries again.
        IAppUIProperty* created = nullptr;
        if (SUCCEEDED(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL,
                                       IID_IAppUIProperty, reinterpret_cast<void**>(&created)))) {
          m_appUIProperty = created;
        }
      }
      if (m_appUIProperty != nullptr) {
        m_appUIProperty->AddRef();
      }
      // S_OK either way: the caller tests the pointer. The master itself
      // gains no reference.
      *ppv = m_appUIProperty;
      return S_OK;
    }
    return E_NOINTERFACE;
  });
}

ULONG COVMasterUIConnector::AddRef() {
  return GuardValue<ULONG>(0, [this] { return NPComRoot::AddRef(); });
}

ULONG COVMasterUIConnector::Release() {
  return GuardValue<ULONG>(0, [this] { return ReleaseObject(this, &g_pMasterUIConnector); });
}

// The placeholders answer their constant whatever they are given; nothing in
// them can fail, so they need no boundary of their own.
int COVMasterUIConnector::Reserved04() {
  return 1;
}

int COVMasterUIConnector::Disconnect() {
  return GuardValue(0, [this] {
    DropUIConnector();
    if (m_appUIProperty != nullptr) {
      IAppUIProperty* property = m_appUIProperty;
      m_appUIProperty = nullptr;
      property->Release();
    }
    return 1;
  });
}

int COVMasterUIConnector::Connect() {
  return GuardValue(0, [this] {
    DropUIConnector();
    // Comes back into the library's class factory, which hands out the
    // process's one UI connector: the same one while anybody still holds it.
    IUIConnector* created = nullptr;
    if (FAILED(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IUIConnector,
                                reinterpret_cast<void**>(&created))) ||
        created == nullptr) {
      return 0;
    }
    m_uiConnector = created;
    return m_uiConnector->SetMaster(this) == 0 ? 0 : 1;
  });
}

int COVMasterUIConnector::Reserved07(int) {
  return 1;
}

int COVMasterUIConnector::IsConnected() {
  return GuardValue(0, [this] { return m_uiConnector != nullptr ? 1 : 0; });
}

int COVMasterUIConnector::GetUIConnector09(int, IUIConnector** out) {
  return GetUIConnector(out);
}

int COVMasterUIConnector::Reserved10(int) {
  return 0;
}

int COVMasterUIConnector::GetUIConnector(IUIConnector** out) {
  return GuardValue(0, [&] {
    if (m_uiConnector == nullptr || out == nullptr) {
      return 0;
    }
    m_uiConnector->AddRef();
    *out = m_uiConnector;
    return 1;
  });
}

int COVMasterUIConnector::GetUIConnector12(int, IUIConnector** out) {
  return GetUIConnector(out);
}

int COVMasterUIConnector::Reserved13() {
  return 1;
}

int COVMasterUIConnector::CheckConnected() {
  // Through the method table, as a derived class would expect.
  return GuardValue(0, [this] { return IsConnected(); });
}

int COVMasterUIConnector::GetUIConnector15(int, IUIConnector** out) {
  return GetUIConnector(out);
}

void COVMasterUIConnector::Reserved16(int) {}

int COVMasterUIConnector::Reserved17() {
  return 0;
}
