// dll_answers: what a connector library answers when its colour table is
// asked directly, without ovprobe and without the UI connectors: the library
// file is loaded by path, a colour table taken from its class factory and
// initialised, and every index from 1 to 128 of the named categories asked.
// The probe's tests compare ovprobe's output with these answers.
//
//   dll_answers LIBRARY [--sdk-schemes] [--scheme NAME] CATEGORY...
//
// --sdk-schemes installs the SDK's three schemes (ovconnector_schemes.h) in
// the table first, and initialises it again.
// Output, one record a line, tab-separated; texts as hexadecimal bytes,
// exactly as the library handed them out:
//   scheme  POSITION  NAME-BYTES  DISPLAY-NAME-BYTES
//   default NAME-BYTES
//   current NAME-BYTES
//   color   CATEGORY (UTF-8)  INDEX  COLORREF (decimal)
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "connector/base/guids.h"
#include "ovconnector/ovconnector.h"
#include "ovconnector/ovconnector_schemes.h"
#include "tools/export_of.h"

namespace {

typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);

std::string Bytes(const char* text) {
  std::string out;
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(*p));
    out += hex;
  }
  return out;
}

int Ask(IColorTable* table, int argc, wchar_t** argv) {
  int first = 2;
  if (argc > first && std::wcscmp(argv[first], L"--sdk-schemes") == 0) {
    table->SetSchemeNameTable(&OvSchemeNames);
    table->SetPreloadTable(&OvSchemePreload);
    table->SetOnDemandTable(&OvSchemeOnDemand);
    if (table->Initialize() != 1) {
      std::fprintf(stderr, "Initialize answered 0 with the SDK's schemes\n");
    }
    ++first;
  }
  if (argc > first + 1 && std::wcscmp(argv[first], L"--scheme") == 0) {
    char name[256] = {};
    WideCharToMultiByte(932, 0, argv[first + 1], -1, name, sizeof name, nullptr, nullptr);
    table->SetScheme(name);
    first += 2;
  }
  for (int i = 0; i < table->GetSchemeCount(); ++i) {
    std::printf("scheme\t%d\t%s\t%s\n", i, Bytes(table->GetSchemeName(i)).c_str(),
                Bytes(table->GetSchemeDisplayName(i)).c_str());
  }
  std::printf("default\t%s\n", Bytes(table->GetDefaultScheme()).c_str());
  std::printf("current\t%s\n", Bytes(table->GetScheme()).c_str());
  for (int arg = first; arg < argc; ++arg) {
    char utf8[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, argv[arg], -1, utf8, sizeof utf8, nullptr, nullptr);
    BSTR category = SysAllocString(argv[arg]);
    for (int index = 1; index <= 128; ++index) {
      COLORREF color = 0;
      if (table->GetColor(category, static_cast<NCAColorIndex>(index), &color) == 1) {
        std::printf("color\t%s\t%d\t%lu\n", utf8, index, static_cast<unsigned long>(color));
      }
    }
    SysFreeString(category);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: dll_answers LIBRARY [--sdk-schemes] [--scheme NAME] CATEGORY...\n");
    return 2;
  }
  HMODULE library = LoadLibraryW(argv[1]);
  if (library == nullptr) {
    std::fprintf(stderr, "cannot load the library, error %lu\n", GetLastError());
    return 1;
  }
  const GetClassObjectFn getClassObject = ExportOf<GetClassObjectFn>(library, "DllGetClassObject");
  IClassFactory* factory = nullptr;
  IColorTable* table = nullptr;
  int status = 1;
  if (getClassObject != nullptr && SUCCEEDED(getClassObject(CLSID_OVConnector, IID_IClassFactory,
                                                            reinterpret_cast<void**>(&factory)))) {
    if (SUCCEEDED(
            factory->CreateInstance(nullptr, IID_IColorTable, reinterpret_cast<void**>(&table))) &&
        table != nullptr) {
      if (table->Initialize() != 1) {
        std::fprintf(stderr, "Initialize answered 0\n");
      }
      status = Ask(table, argc, argv);
      table->Release();
    } else {
      std::fprintf(stderr, "the factory handed out no colour table\n");
    }
    factory->Release();
  } else {
    std::fprintf(stderr, "the library serves no connector class factory\n");
  }
  FreeLibrary(library);
  return status;
}
