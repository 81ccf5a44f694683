// COVUIProperty: the application UI property object, at most one per
// process. It has no state besides its reference count; the only property it
// tells is the colour scheme in use, always "Normal". Every other method is a
// placeholder answering a constant.
#pragma once

#include "connector/com/np_com_root.h"
#include "connector/ui/app_ui_property_interface.h"

class COVUIProperty : public IAppUIProperty, public NPComRoot {
 public:
  COVUIProperty() noexcept = default;
  ~COVUIProperty() override;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  // At zero: destroys the object, then clears g_pAppUIProperty.
  ULONG STDMETHODCALLTYPE Release() override;

  int STDMETHODCALLTYPE Reserved04(int) override;
  int STDMETHODCALLTYPE Reserved05() override;
  int STDMETHODCALLTYPE Reserved06() override;
  int STDMETHODCALLTYPE Reserved07() override;
  int STDMETHODCALLTYPE Reserved08() override;
  int STDMETHODCALLTYPE Reserved09() override;
  int STDMETHODCALLTYPE Reserved10() override;
  int STDMETHODCALLTYPE Reserved11() override;
  int STDMETHODCALLTYPE Reserved12() override;
  int STDMETHODCALLTYPE Reserved13() override;
  int STDMETHODCALLTYPE Reserved14() override;
  int STDMETHODCALLTYPE Reserved15() override;
  void STDMETHODCALLTYPE Reserved16() override;
  int STDMETHODCALLTYPE Reserved17() override;
  int STDMETHODCALLTYPE Reserved18() override;
  int STDMETHODCALLTYPE Reserved19() override;
  int STDMETHODCALLTYPE Reserved20() override;
  int STDMETHODCALLTYPE Reserved21() override;
  // "Normal": the same pointer on every call, owned by the library.
  const char* STDMETHODCALLTYPE GetColorSchemeName() override;
  int STDMETHODCALLTYPE Reserved23() override;
  int STDMETHODCALLTYPE Reserved24() override;
};
