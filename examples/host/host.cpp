#include <windows.h>

#include <cstdio>

// <initguid.h> first: this source file defines the identifiers that the
// header declares (CLSID_OVConnector, IID_IColorTable, ...).
#include <initguid.h>
#include <ovconnector/ovconnector.h>

// Connects, queries "Dialog" index 9 and disconnects. The caller owns
// `master` and releases it.
static int QueryThroughMaster(IMasterUIConnector* master) {
  if (master->Connect() == 0) {
    std::printf("Connect failed\n");
    return 1;
  }
  // GetUIConnector adds a reference for us: we release it.
  IUIConnector* uiConnector = nullptr;
  if (master->GetUIConnector(&uiConnector) == 0 || uiConnector == nullptr) {
    master->Disconnect();
    std::printf("GetUIConnector failed\n");
    return 1;
  }
  // S_OK does not promise a table: test the pointer as well as the result.
  IColorTable* table = nullptr;
  const HRESULT hr = uiConnector->QueryInterface(IID_PPV_ARGS(&table));
  int status = 1;
  if (SUCCEEDED(hr) && table != nullptr) {
    // The category is a BSTR that we own; the colour comes back as a
    // COLORREF, 0x00BBGGRR, red in the low byte.
    BSTR category = SysAllocString(L"Dialog");
    COLORREF color = 0;
    if (category != nullptr &&
        table->GetColor(category, static_cast<NCAColorIndex>(9), &color) == 1) {
      std::printf("Dialog 9 = 0x%08lX (#%02X%02X%02X)\n", static_cast<unsigned long>(color),
                  GetRValue(color), GetGValue(color), GetBValue(color));
      status = 0;
    } else {
      std::printf("GetColor answered no colour\n");
    }
    SysFreeString(category);
    table->Release();
  } else {
    std::printf("No colour table (QueryInterface answered 0x%08lX)\n",
                static_cast<unsigned long>(hr));
  }
  uiConnector->Release();
  master->Disconnect();
  return status;
}

// 64-bit Windows keeps a registry view for each bitness, and a host sees the
// class only as registered for its own: a class not registered here may be
// registered for the other bitness (its MSI alone installed, say).
#ifdef _WIN64
static const int kOtherBits = 32;
static const char kOwnArchitecture[] = "x64";
static const REGSAM kOtherView = KEY_WOW64_32KEY;
#else
static const int kOtherBits = 64;
static const char kOwnArchitecture[] = "x86";
static const REGSAM kOtherView = KEY_WOW64_64KEY;  // ignored by 32-bit Windows, which has one view
#endif

static bool RegisteredForTheOtherBitness() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT,
                    L"CLSID\\{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}\\InprocServer32", 0,
                    KEY_QUERY_VALUE | kOtherView, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

int main() {
  // The class is registered for the Apartment model: a single-threaded
  // apartment, and every object used from this thread only.
  if (FAILED(CoInitialize(nullptr))) {
    return 1;
  }
  IMasterUIConnector* master = nullptr;
  const HRESULT hr = CoCreateInstance(__uuidof(OVConnector), nullptr, CLSCTX_INPROC_SERVER,
                                      IID_PPV_ARGS(&master));
  int status = 1;
  if (hr == REGDB_E_CLASSNOTREG && RegisteredForTheOtherBitness()) {
    std::printf(
        "OVConnector is registered for %d-bit hosts only: install its %s MSI, or run "
        "regsvr32 on its %s OVConnector.dll\n",
        kOtherBits, kOwnArchitecture, kOwnArchitecture);
  } else if (hr == REGDB_E_CLASSNOTREG) {
    std::printf(
        "OVConnector is not registered: install its %s MSI, or run regsvr32 on its %s "
        "OVConnector.dll\n",
        kOwnArchitecture, kOwnArchitecture);
  } else if (FAILED(hr) || master == nullptr) {
    std::printf("CoCreateInstance failed (0x%08lX)\n", static_cast<unsigned long>(hr));
  } else {
    status = QueryThroughMaster(master);
    master->Release();
  }
  CoUninitialize();
  return status;
}
