// COVMasterUIConnector: the master UI connector, the host's entry point, at
// most one per process. Connect creates the UI connector through COM and
// hands this master in to it; the master also serves the application UI
// property object, which it creates through COM on first request.
#pragma once

#include "connector/com/np_com_root.h"
#include "connector/ui/app_ui_property_interface.h"
#include "connector/ui/master_ui_connector_interface.h"
#include "connector/ui/ui_connector_interface.h"

class COVMasterUIConnector : public IMasterUIConnector, public NPComRoot {
 public:
  COVMasterUIConnector() noexcept : m_uiConnector(nullptr), m_appUIProperty(nullptr) {}
  // Takes its link out of the UI connector, then releases the property
  // object and the UI connector.
  ~COVMasterUIConnector() override;

  // IUnknown and IMasterUIConnector give the master itself; IAppUIProperty
  // gives the property object (S_OK, and null when none could be created).
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  // At zero: destroys the object, then clears g_pMasterUIConnector.
  ULONG STDMETHODCALLTYPE Release() override;

  int STDMETHODCALLTYPE Reserved04() override;
  int STDMETHODCALLTYPE Disconnect() override;
  int STDMETHODCALLTYPE Connect() override;
  int STDMETHODCALLTYPE Reserved07(int) override;
  int STDMETHODCALLTYPE IsConnected() override;
  int STDMETHODCALLTYPE GetUIConnector09(int, IUIConnector** out) override;
  int STDMETHODCALLTYPE Reserved10(int) override;
  // Connected: the UI connector with a reference added for the caller, and
  // 1. Otherwise 0, and *out is left as it was.
  int STDMETHODCALLTYPE GetUIConnector(IUIConnector** out) override;
  int STDMETHODCALLTYPE GetUIConnector12(int, IUIConnector** out) override;
  int STDMETHODCALLTYPE Reserved13() override;
  int STDMETHODCALLTYPE CheckConnected() override;
  int STDMETHODCALLTYPE GetUIConnector15(int, IUIConnector** out) override;
  void STDMETHODCALLTYPE Reserved16(int) override;
  int STDMETHODCALLTYPE Reserved17() override;

 private:
  // Lets go of the held UI connector, if any (null first, then released).
  void DropUIConnector() noexcept;
  // Hands null to a UI connector whose link names this master.
  void Unlink(IUIConnector* connector) noexcept;

  // Owns one reference while non-null, taken in Connect; the master counts as
  // connected while it is set.
  IUIConnector* m_uiConnector;
  // Owns one reference while non-null, taken on the first request for it;
  // given back by Disconnect and the destructor.
  IAppUIProperty* m_appUIProperty;
};
