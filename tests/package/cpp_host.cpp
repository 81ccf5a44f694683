// A C++ host built from the package's header alone: the identifiers come
// from the interfaces themselves (__uuidof, IID_PPV_ARGS), as a C++ host
// writes them. Prints one line per check; exits 0 when every check held.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include <initguid.h>
#include <ovconnector/ovconnector.h>

namespace {

// Walks from CoCreateInstance through the master and the UI connector to the colour table, and
// compares a few colours. Failed checks add up in this counter, which decides the exit code at the
// end: 0 or 1. A return of 2 means COM could not be initialised.
int g_failures = 0;

void Check(bool held, const char* what) {
  std::printf("%s: %s\n", held ? "ok" : "FAILED", what);
  if (!held) {
    ++g_failures;
  }
}

// 0xFFFFFFFF stands for no colour: a COLORREF from the table has a zero top byte, so the two
// cannot be confused. It is set again on failure, whatever the call left in color. SysFreeString
// accepts null.
COLORREF ColorOf(IColorTable* table, const wchar_t* category, int index) {
  BSTR name = SysAllocString(category);
  COLORREF color = 0xFFFFFFFF;
  if (name == nullptr || table->GetColor(name, static_cast<NCAColorIndex>(index), &color) != 1) {
    color = 0xFFFFFFFF;
  }
  SysFreeString(name);
  return color;
}

}  // namespace

int main() {
  if (FAILED(CoInitialize(nullptr))) {
    return 2;
  }
  Check(IsEqualGUID(__uuidof(IColorTable), IID_IColorTable) &&
            IsEqualGUID(__uuidof(OVConnector), CLSID_OVConnector),
        "__uuidof names the header's identifiers");
  IMasterUIConnector* master = nullptr;
  HRESULT hr = CoCreateInstance(__uuidof(OVConnector), nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&master));
  // This early return skips the failure counter, so it gives 1 itself and balances CoInitialize
  // first.
  if (hr == REGDB_E_CLASSNOTREG) {
    std::printf("not registered\n");
    CoUninitialize();
    return 1;
  }
  Check(SUCCEEDED(hr) && master != nullptr, "CoCreateInstance gives the master");
  if (master != nullptr) {
    IUIConnector* connector = nullptr;
    Check(master->Connect() == 1, "Connect");
    Check(master->GetUIConnector(&connector) == 1 && connector != nullptr, "GetUIConnector");
    IColorTable* table = nullptr;
    if (connector != nullptr) {
      hr = connector->QueryInterface(IID_PPV_ARGS(&table));
      Check(SUCCEEDED(hr) && table != nullptr, "the UI connector gives its colour table");
      // The table came with a reference of its own, so the connector can go before the table is
      // used.
      connector->Release();
    }
    if (table != nullptr) {
      Check(ColorOf(table, L"List", 1) == 0x0094999D, "List 1 is the fixed 0x0094999D");
      Check(ColorOf(table, L"Dialog", 3) == GetSysColor(COLOR_BTNFACE),
            "Dialog 3 is the system's button face colour");
      Check(ColorOf(table, L"Nowhere", 7) == 0xFFFFFFFF, "an unknown category has no colour");
      table->Release();
    }
    // The interfaces are released before CoUninitialize, which must come last.
    master->Disconnect();
    master->Release();
  }
  CoUninitialize();
  return g_failures == 0 ? 0 : 1;
}
