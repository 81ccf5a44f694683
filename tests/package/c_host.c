/* A C host built from the package's header alone: the road from
 * CoCreateInstance to GetColor through the C binding (lpVtbl and the
 * COBJMACROS call macros), and the registry rows the installer wrote.
 * Prints one line per check; exits 0 when every check held. */
#define COBJMACROS
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <initguid.h>
#include <ovconnector/ovconnector.h>

static int failures = 0;

static void Check(int held, const char* what) {
  printf("%s: %s\n", held ? "ok" : "FAILED", what);
  if (!held) {
    failures++;
  }
}

/* The colour of one index, or 0xFFFFFFFF when GetColor answered none. */
static COLORREF ColorOf(IColorTable* table, const wchar_t* category, int index) {
  BSTR name = SysAllocString(category);
  COLORREF color = 0xFFFFFFFF;
  if (name == NULL || IColorTable_GetColor(table, name, (NCAColorIndex)index, &color) != 1) {
    color = 0xFFFFFFFF;
  }
  SysFreeString(name);
  return color;
}

static void CheckColors(void) {
  IMasterUIConnector* master = NULL;
  IUIConnector* connector = NULL;
  IColorTable* table = NULL;
  HRESULT hr = CoCreateInstance(&CLSID_OVConnector, NULL, CLSCTX_INPROC_SERVER,
                                &IID_IMasterUIConnector, (void**)&master);
  if (hr == REGDB_E_CLASSNOTREG) {
    printf("not registered\n");
    failures++;
    return;
  }
  Check(SUCCEEDED(hr) && master != NULL, "CoCreateInstance gives the master");
  if (master == NULL) {
    return;
  }
  Check(IMasterUIConnector_Connect(master) == 1, "Connect");
  Check(IMasterUIConnector_GetUIConnector(master, &connector) == 1 && connector != NULL,
        "GetUIConnector");
  if (connector != NULL) {
    hr = IUIConnector_QueryInterface(connector, &IID_IColorTable, (void**)&table);
    Check(SUCCEEDED(hr) && table != NULL, "the UI connector gives its colour table");
  }
  if (table != NULL) {
    Check(strcmp(IColorTable_GetScheme(table), "Normal") == 0, "the scheme is Normal");
    Check(ColorOf(table, L"Dialog", 9) == 0x00D40000, "Dialog 9 is the fixed 0x00D40000");
    Check(ColorOf(table, L"List", 114) == 0x00656A9C, "List 114 is the fixed 0x00656A9C");
    Check(ColorOf(table, L"Dialog", 1) == GetSysColor(COLOR_BTNFACE),
          "Dialog 1 is the system's button face colour");
    Check(ColorOf(table, L"Dialog", 2) == 0xFFFFFFFF, "Dialog 2 has no colour");
    IColorTable_Release(table);
  }
  if (connector != NULL) {
    IUIConnector_Release(connector);
  }
  IMasterUIConnector_Disconnect(master);
  IMasterUIConnector_Release(master);
}

/* The registry rows as the installer wrote them, read as Unicode. */
static void CheckRegistry(void) {
  static const wchar_t* const kClassKey = L"CLSID\\{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}";
  /* "Ledgra Orvane" and the Japanese words for a component connector for
   * linkage. */
  static const wchar_t kDescription[] =
      L"Ledgra Orvane\x9023\x52D5\x30B3\x30F3\x30DD\x30FC\x30CD\x30F3\x30C8\x30B3\x30CD\x30AF\x30BF";
  wchar_t text[MAX_PATH];
  DWORD size = sizeof(text);
  LONG status = RegGetValueW(HKEY_CLASSES_ROOT, kClassKey, NULL, RRF_RT_REG_SZ, NULL, text, &size);
  Check(status == ERROR_SUCCESS && wcscmp(text, kDescription) == 0,
        "the class's description is the Japanese text");
  size = sizeof(text);
  status = RegGetValueW(HKEY_CLASSES_ROOT, L"Ledgra.OVConnector", NULL, RRF_RT_REG_SZ, NULL, text,
                        &size);
  Check(status == ERROR_SUCCESS && wcscmp(text, kDescription) == 0,
        "the ProgID's description is the Japanese text");
}

int main(int argc, char** argv) {
  if (FAILED(CoInitialize(NULL))) {
    return 2;
  }
  CheckColors();
  if (argc > 1 && strcmp(argv[1], "--registry") == 0) {
    CheckRegistry();
  }
  CoUninitialize();
  return failures == 0 ? 0 : 1;
}
