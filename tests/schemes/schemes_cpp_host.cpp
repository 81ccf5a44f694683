// A C++ host of the SDK's schemes: the tables installed in a colour table of
// its own, each scheme loaded and asked, the system's choice applied. Built
// with every warning an error, from the public headers alone; exits 0 when
// every scheme answered.
#include <windows.h>

#include <cstdio>
#include <initializer_list>

#include <initguid.h>
#include <ovconnector/ovconnector.h>
#include <ovconnector/ovconnector_schemes.h>

int main() {
  if (FAILED(CoInitialize(nullptr))) {
    return 1;
  }
  int status = 1;
  IColorTable* table = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&table))) &&
      table != nullptr) {
    BSTR list = SysAllocString(L"List");
    table->SetSchemeNameTable(&OvSchemeNames);
    table->SetPreloadTable(&OvSchemePreload);
    table->SetOnDemandTable(&OvSchemeOnDemand);
    status = table->Initialize() == 1 && list != nullptr ? 0 : 1;
    for (const char* scheme : {OV_SCHEME_NORMAL, OV_SCHEME_HIGH_CONTRAST, OV_SCHEME_DARK}) {
      COLORREF color = 0;
      if (status != 0 || table->SetScheme(scheme) != 1 ||
          table->GetColor(list, static_cast<NCAColorIndex>(2), &color) != 1) {
        status = 1;
        break;
      }
      std::printf("%s List 2 = 0x%08lX\n", scheme, static_cast<unsigned long>(color));
    }
    if (status == 0 && table->SetScheme(OvSystemScheme()) != 1) {
      status = 1;
    }
    SysFreeString(list);
    table->Release();
  }
  CoUninitialize();
  return status;
}
