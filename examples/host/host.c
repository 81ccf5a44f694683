/*
 * Goes from CoCreateInstance to one colour query in plain C, and exits 0 only once the colour is
 * printed. COBJMACROS must come before the headers, which declare the C call macros only when it
 * is defined.
 */
#define COBJMACROS
#include <windows.h>

#include <stdio.h>

#include <initguid.h>
#include <ovconnector/ovconnector.h>

int main(void) {
  IMasterUIConnector* master = NULL;
  IUIConnector* uiConnector = NULL;
  IColorTable* table = NULL;
  int status = 1;
  HRESULT hr;
  if (FAILED(CoInitialize(NULL))) {
    return 1;
  }
  hr = CoCreateInstance(&CLSID_OVConnector, NULL, CLSCTX_INPROC_SERVER, &IID_IMasterUIConnector,
                        (void**)&master);
  if (FAILED(hr) || master == NULL) {
    printf("CoCreateInstance failed (0x%08lX)\n", (unsigned long)hr);
  } else if (IMasterUIConnector_Connect(master) == 0) {
    printf("Connect failed\n");
    IMasterUIConnector_Release(master);
  } else {
    if (IMasterUIConnector_GetUIConnector(master, &uiConnector) != 0 && uiConnector != NULL) {
      hr = IUIConnector_QueryInterface(uiConnector, &IID_IColorTable, (void**)&table);
      /* S_OK can come with a null table, so the pointer is tested too. */
      if (SUCCEEDED(hr) && table != NULL) {
        BSTR category = SysAllocString(L"Dialog");
        COLORREF color = 0;
        if (category != NULL &&
            IColorTable_GetColor(table, category, (NCAColorIndex)9, &color) == 1) {
          /* COLORREF is 0x00BBGGRR: 0x00D40000 has red 0, green 0 and blue 0xD4, so it prints as
             #0000D4. */
          printf("Dialog 9 = 0x%08lX (#%02X%02X%02X)\n", (unsigned long)color, GetRValue(color),
                 GetGValue(color), GetBValue(color));
          status = 0;
        }
        /* Null is accepted, so a failed SysAllocString needs no branch of its own. */
        SysFreeString(category);
        IColorTable_Release(table);
      }
      IUIConnector_Release(uiConnector);
    }
    IMasterUIConnector_Disconnect(master);
    IMasterUIConnector_Release(master);
  }
  CoUninitialize();
  return status;
}
