/* A C host of the SDK's schemes: the tables installed in a colour table of
 * its own, the scheme chosen from the system, one colour of each scheme.
 * Built with every warning an error, from the public headers alone; exits
 * 0 when every scheme answered. */
#define COBJMACROS
#include <windows.h>

#include <stdio.h>

#include <initguid.h>
#include <ovconnector/ovconnector.h>
#include <ovconnector/ovconnector_schemes.h>

int main(void) {
  IColorTable* table = NULL;
  const char* const schemes[] = {OV_SCHEME_NORMAL, OV_SCHEME_HIGH_CONTRAST, OV_SCHEME_DARK};
  int status = 1;
  int i;
  if (FAILED(CoInitialize(NULL))) {
    return 1;
  }
  if (SUCCEEDED(CoCreateInstance(&CLSID_OVConnector, NULL, CLSCTX_INPROC_SERVER, &IID_IColorTable,
                                 (void**)&table)) &&
      table != NULL) {
    BSTR dialog = SysAllocString(L"Dialog");
    IColorTable_SetSchemeNameTable(table, &OvSchemeNames);
    IColorTable_SetPreloadTable(table, &OvSchemePreload);
    IColorTable_SetOnDemandTable(table, &OvSchemeOnDemand);
    status = IColorTable_Initialize(table) == 1 && dialog != NULL ? 0 : 1;
    for (i = 0; i < 3 && status == 0; ++i) {
      COLORREF color = 0;
      if (IColorTable_SetScheme(table, schemes[i]) != 1 ||
          IColorTable_GetColor(table, dialog, (NCAColorIndex)1, &color) != 1) {
        status = 1;
      } else {
        printf("%s Dialog 1 = 0x%08lX\n", schemes[i], (unsigned long)color);
      }
    }
    printf("the system's scheme: %s\n", OvSystemScheme());
    SysFreeString(dialog);
    IColorTable_Release(table);
  }
  CoUninitialize();
  return status;
}
