// The road from CoCreateInstance to GetColor, as a host walks it: create the
// master UI connector, connect, take the UI connector, ask it for the colour
// table, query one colour, then give everything back in order.
//
// Prints "Dialog 9 = 0x00D40000 (#0000D4)" and exits 0, or names the step
// that failed and exits 1.
#include <windows.h>

#include <cstdio>

#include "connector/base/guids.h"
#include "connector/color/color_table_interface.h"
#include "connector/ui/master_ui_connector_interface.h"
#include "connector/ui/ui_connector_interface.h"

namespace {

int Fail(const char* step, HRESULT hr) {
  std::printf("%s failed (0x%08lX)\n", step, static_cast<unsigned long>(hr));
  return 1;
}

// Everything after creation; the caller owns `master` and releases it.
int QueryThroughMaster(IMasterUIConnector* master) {
  if (master->Connect() == 0) {
    return Fail("Connect", E_FAIL);
  }
  // GetUIConnector hands out a reference of our own: we release it.
  IUIConnector* uiConnector = nullptr;
  if (master->GetUIConnector(&uiConnector) == 0 || uiConnector == nullptr) {
    master->Disconnect();
    return Fail("GetUIConnector", E_FAIL);
  }
  // S_OK does not promise a table: the pointer must be tested as well.
  IColorTable* table = nullptr;
  const HRESULT hr = uiConnector->QueryInterface(IID_IColorTable, reinterpret_cast<void**>(&table));
  int status = 0;
  if (FAILED(hr) || table == nullptr) {
    status = Fail("QueryInterface(IID_IColorTable)", hr);
  } else {
    // The category is a BSTR; colours come back as COLORREF 0x00BBGGRR.
    BSTR category = SysAllocString(L"Dialog");
    COLORREF color = 0;
    if (category != nullptr && table->GetColor(category, static_cast<NCAColorIndex>(9), &color) == 1) {
      std::printf("Dialog 9 = 0x%08lX (#%02X%02X%02X)\n", static_cast<unsigned long>(color),
                  static_cast<unsigned>(GetRValue(color)), static_cast<unsigned>(GetGValue(color)),
                  static_cast<unsigned>(GetBValue(color)));
    } else {
      status = Fail("GetColor", E_FAIL);
    }
    SysFreeString(category);
    table->Release();
  }
  uiConnector->Release();
  master->Disconnect();
  return status;
}

}  // namespace

int main() {
  // The class is registered for the Apartment model: one thread, one STA.
  if (FAILED(CoInitialize(nullptr))) {
    return Fail("CoInitialize", E_FAIL);
  }
  IMasterUIConnector* master = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IMasterUIConnector, reinterpret_cast<void**>(&master));
  int status = 0;
  if (hr == REGDB_E_CLASSNOTREG) {
    std::printf("OVConnector is not registered: run regsvr32 OVConnector.dll\n");
    status = 1;
  } else if (FAILED(hr) || master == nullptr) {
    status = Fail("CoCreateInstance", hr);
  } else {
    status = QueryThroughMaster(master);
    master->Release();
  }
  CoUninitialize();
  return status;
}
