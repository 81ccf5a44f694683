// IMasterUIConnector: the host-defined interface of the master UI connector,
// 17 methods with IUnknown's three. The order and the argument count of every
// method are part of the binary contract; placeholders are named after their
// position.
#pragma once

#include "connector/base/platform.h"
#include "connector/ui/ui_connector_interface.h"

struct IMasterUIConnector : public IUnknown {
  virtual int STDMETHODCALLTYPE Reserved04() = 0;
  virtual int STDMETHODCALLTYPE Disconnect() = 0;
  virtual int STDMETHODCALLTYPE Connect() = 0;
  virtual int STDMETHODCALLTYPE Reserved07(int) = 0;
  virtual int STDMETHODCALLTYPE IsConnected() = 0;
  virtual int STDMETHODCALLTYPE GetUIConnector09(int, IUIConnector** out) = 0;
  virtual int STDMETHODCALLTYPE Reserved10(int) = 0;
  virtual int STDMETHODCALLTYPE GetUIConnector(IUIConnector** out) = 0;
  virtual int STDMETHODCALLTYPE GetUIConnector12(int, IUIConnector** out) = 0;
  virtual int STDMETHODCALLTYPE Reserved13() = 0;
  virtual int STDMETHODCALLTYPE CheckConnected() = 0;
  virtual int STDMETHODCALLTYPE GetUIConnector15(int, IUIConnector** out) = 0;
  virtual void STDMETHODCALLTYPE Reserved16(int) = 0;
  virtual int STDMETHODCALLTYPE Reserved17() = 0;

 protected:
  ~IMasterUIConnector() = default;
};
