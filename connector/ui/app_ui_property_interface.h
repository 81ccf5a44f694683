// IAppUIProperty: the host-defined interface of the application UI property
// object, 24 methods with IUnknown's three. The order and the argument count
// of every method are part of the binary contract; placeholders are named
// after their position.
#pragma once

#include "connector/base/platform.h"

struct IAppUIProperty : public IUnknown {
  virtual int STDMETHODCALLTYPE Reserved04(int) = 0;
  virtual int STDMETHODCALLTYPE Reserved05() = 0;
  virtual int STDMETHODCALLTYPE Reserved06() = 0;
  virtual int STDMETHODCALLTYPE Reserved07() = 0;
  virtual int STDMETHODCALLTYPE Reserved08() = 0;
  virtual int STDMETHODCALLTYPE Reserved09() = 0;
  virtual int STDMETHODCALLTYPE Reserved10() = 0;
  virtual int STDMETHODCALLTYPE Reserved11() = 0;
  virtual int STDMETHODCALLTYPE Reserved12() = 0;
  virtual int STDMETHODCALLTYPE Reserved13() = 0;
  virtual int STDMETHODCALLTYPE Reserved14() = 0;
  virtual int STDMETHODCALLTYPE Reserved15() = 0;
  virtual void STDMETHODCALLTYPE Reserved16() = 0;
  virtual int STDMETHODCALLTYPE Reserved17() = 0;
  virtual int STDMETHODCALLTYPE Reserved18() = 0;
  virtual int STDMETHODCALLTYPE Reserved19() = 0;
  virtual int STDMETHODCALLTYPE Reserved20() = 0;
  virtual int STDMETHODCALLTYPE Reserved21() = 0;
  // The colour scheme in use: library-owned text, valid while it is loaded.
  virtual const char* STDMETHODCALLTYPE GetColorSchemeName() = 0;
  virtual int STDMETHODCALLTYPE Reserved23() = 0;
  virtual int STDMETHODCALLTYPE Reserved24() = 0;

 protected:
  ~IAppUIProperty() = default;
};
