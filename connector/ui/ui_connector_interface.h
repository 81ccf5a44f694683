// IUIConnector: the host-defined interface of the UI connector, 25 methods
// with IUnknown's three. The order and the argument count of every method are
// part of the binary contract; placeholders are named after their position.
#pragma once

#include "connector/base/platform.h"

struct IMasterUIConnector;

struct IUIConnector : public IUnknown {
  virtual int STDMETHODCALLTYPE SetMaster(IMasterUIConnector* master) = 0;
  virtual int STDMETHODCALLTYPE ReleaseColorTable() = 0;
  virtual IMasterUIConnector* STDMETHODCALLTYPE GetMaster() = 0;
  virtual int STDMETHODCALLTYPE GetClassID(GUID* out) = 0;
  virtual HINSTANCE STDMETHODCALLTYPE GetInstanceHandle() = 0;
  virtual int STDMETHODCALLTYPE Reserved09(int) = 0;
  virtual int STDMETHODCALLTYPE Reserved10(int) = 0;
  virtual int STDMETHODCALLTYPE Reserved11(int) = 0;
  virtual int STDMETHODCALLTYPE Reserved12(int) = 0;
  virtual int STDMETHODCALLTYPE Reserved13(int, int) = 0;
  virtual int STDMETHODCALLTYPE Reserved14(int, int, int, int) = 0;
  virtual int STDMETHODCALLTYPE Reserved15(int, int) = 0;
  virtual int STDMETHODCALLTYPE Reserved16() = 0;
  virtual int STDMETHODCALLTYPE Reserved17() = 0;
  virtual int STDMETHODCALLTYPE Reserved18() = 0;
  virtual int STDMETHODCALLTYPE Reserved19(int) = 0;
  virtual int STDMETHODCALLTYPE Reserved20() = 0;
  virtual int STDMETHODCALLTYPE Reserved21(int) = 0;
  virtual int STDMETHODCALLTYPE Reserved22(int, int) = 0;
  virtual int STDMETHODCALLTYPE Reserved23(int) = 0;
  virtual int STDMETHODCALLTYPE Reserved24(int, int, int) = 0;
  virtual int STDMETHODCALLTYPE Reserved25(int, int) = 0;

 protected:
  ~IUIConnector() = default;
};
