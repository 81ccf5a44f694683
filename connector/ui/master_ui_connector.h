// COVMasterUIConnector: the master UI connector, the host's entry point, at
// most one per process. Connect creates the UI connector through COM and
// hands this master in to it; the master also serves the application UI
// property object, which it creates through COM on first request.
#pragma once

#include "connector/com/np_com_root.h"
#include "connector/com/owned_ref.h"
#include "ovconnector/ovconnector.h"

class COVMasterUIConnector : public IMasterUIConnector, public NPComRoot {
 public:
  COVMasterUIConnector() noexcept = default;
  // Takes its link out of the UI connector, then releases the property
  // object and the UI connector.
  ~COVMasterUIConnector() override;

  // IUnknown and IMasterUIConnector give the master itself; IAppUIProperty
  // gives the property object (S_OK, and null when none could be created).
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  // At zero: destroys the object, then clears g_pMasterUIConnector.
  ULONG STDMETHODCALLTYPE Release() noexcept override;

  int STDMETHODCALLTYPE Reserved04() noexcept override;
  int STDMETHODCALLTYPE Disconnect() noexcept override;
  int STDMETHODCALLTYPE Connect() noexcept override;
  int STDMETHODCALLTYPE Reserved07(int) noexcept override;
  int STDMETHODCALLTYPE IsConnected() noexcept override;
  int STDMETHODCALLTYPE GetUIConnector09(int, IUIConnector** out) noexcept override;
  int STDMETHODCALLTYPE Reserved10(int) noexcept override;
  // Connected: the UI connector with a reference added for the caller, and
  // 1. Otherwise 0, and *out is left as it was.
  int STDMETHODCALLTYPE GetUIConnector(IUIConnector** out) noexcept override;
  int STDMETHODCALLTYPE GetUIConnector12(int, IUIConnector** out) noexcept override;
  int STDMETHODCALLTYPE Reserved13() noexcept override;
  int STDMETHODCALLTYPE CheckConnected() noexcept override;
  int STDMETHODCALLTYPE GetUIConnector15(int, IUIConnector** out) noexcept override;
  void STDMETHODCALLTYPE Reserved16(int) noexcept override;
  int STDMETHODCALLTYPE Reserved17() noexcept override;

 private:
  // Hands null to a UI connector whose link names this master.
  void Unlink(IUIConnector* connector) noexcept;

  // Counted: taken in Connect, given back by Connect, Disconnect and the
  // destructor. The master counts as connected while it is set.
  OwnedRef<IUIConnector> m_uiConnector;
  // Counted: taken on the first request for it, given back by Disconnect
  // and the destructor. Declared after the UI connector so that destruction
  // gives it back first.
  OwnedRef<IAppUIProperty> m_appUIProperty;
};
