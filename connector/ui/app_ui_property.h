// COVUIProperty: the application UI property object, at most one per
// process. It has no state besides its reference count; the only property it
// tells is the colour scheme in use, always "Normal". Every other method is a
// placeholder answering a constant. Its name is the product's concrete
// class for IAppUIProperty, as hosts and the design know it: "UIProperty",
// not "AppUIProperty".
#pragma once

#include "connector/com/np_com_root.h"
#include "ovconnector/ovconnector.h"

class COVUIProperty : public IAppUIProperty, public NPComRoot {
 public:
  COVUIProperty() noexcept = default;
  ~COVUIProperty() override;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) noexcept override;
  ULONG STDMETHODCALLTYPE AddRef() noexcept override;
  // At zero: destroys the object, then clears g_pAppUIProperty.
  ULONG STDMETHODCALLTYPE Release() noexcept override;

  int STDMETHODCALLTYPE Reserved04(int) noexcept override;
  int STDMETHODCALLTYPE Reserved05() noexcept override;
  int STDMETHODCALLTYPE Reserved06() noexcept override;
  int STDMETHODCALLTYPE Reserved07() noexcept override;
  int STDMETHODCALLTYPE Reserved08() noexcept override;
  int STDMETHODCALLTYPE Reserved09() noexcept override;
  int STDMETHODCALLTYPE Reserved10() noexcept override;
  int STDMETHODCALLTYPE Reserved11() noexcept override;
  int STDMETHODCALLTYPE Reserved12() noexcept override;
  int STDMETHODCALLTYPE Reserved13() noexcept override;
  int STDMETHODCALLTYPE Reserved14() noexcept override;
  int STDMETHODCALLTYPE Reserved15() noexcept override;
  void STDMETHODCALLTYPE Reserved16() noexcept override;
  int STDMETHODCALLTYPE Reserved17() noexcept override;
  int STDMETHODCALLTYPE Reserved18() noexcept override;
  int STDMETHODCALLTYPE Reserved19() noexcept override;
  int STDMETHODCALLTYPE Reserved20() noexcept override;
  int STDMETHODCALLTYPE Reserved21() noexcept override;
  // "Normal": the same pointer on every call, owned by the library.
  const char* STDMETHODCALLTYPE GetColorSchemeName() noexcept override;
  int STDMETHODCALLTYPE Reserved23() noexcept override;
  int STDMETHODCALLTYPE Reserved24() noexcept override;
};
