// COVUIConnector: the UI connector, at most one per process. Object identity
// and reference counting over CUIConnectorBase, the module instance handle,
// and the placeholders the base leaves to it.
#pragma once

#include "connector/com/np_com_root.h"
#include "connector/ui/ui_connector_base.h"

class COVUIConnector : public CUIConnectorBase, public NPComRoot {
 public:
  explicit COVUIConnector(const CLSID* clsid) noexcept : CUIConnectorBase(clsid) {}
  ~COVUIConnector() override;

  // IUnknown and IUIConnector give the object itself; IColorTable gives its
  // colour table (S_OK, and null when none could be created; E_OUTOFMEMORY
  // when its set-up ran out of memory).
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  // At zero: destroys the object (which releases its colour table), then
  // clears g_pUIConnector.
  ULONG STDMETHODCALLTYPE Release() noexcept override;

  // The library's own loaded image.
  HINSTANCE STDMETHODCALLTYPE GetInstanceHandle() noexcept override;
  int STDMETHODCALLTYPE Reserved09(int) noexcept override;
  int STDMETHODCALLTYPE Reserved10(int) noexcept override;
  int STDMETHODCALLTYPE Reserved12(int) noexcept override;
  int STDMETHODCALLTYPE Reserved13(int, int) noexcept override;
};
