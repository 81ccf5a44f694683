// A fresh process of the benchmark, started once per measurement. With
// "road" it walks a host's road to its first colour: the master created
// through the COM runtime (which loads the shipped DLL beside this program,
// named by its manifest), Connect, the UI connector, its colour table and one
// GetColor. With "minimal" it loads and frees the minimal DLL beside it.
// Prints the nanoseconds that took and exits 0, or exits non-zero.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "connector/base/guids.h"
#include "ovconnector/ovconnector.h"

namespace {

const COLORREF kDialog7 = 0x007E8385;  // "Dialog" 7 in the built-in scheme

// The road's first colour: true when it is "Dialog" 7's. Everything taken is
// given back, outside the time measured.
bool FirstColor(LARGE_INTEGER* start, LARGE_INTEGER* end) {
  BSTR dialog = SysAllocString(L"Dialog");
  QueryPerformanceCounter(start);
  IMasterUIConnector* master = nullptr;
  IUIConnector* ui = nullptr;
  IColorTable* colors = nullptr;
  COLORREF color = 0;
  bool right =
      SUCCEEDED(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IMasterUIConnector,
                                 reinterpret_cast<void**>(&master))) &&
      master != nullptr && master->Connect() == 1 && master->GetUIConnector(&ui) == 1 &&
      ui != nullptr &&
      SUCCEEDED(ui->QueryInterface(IID_IColorTable, reinterpret_cast<void**>(&colors))) &&
      colors->GetColor(dialog, static_cast<NCAColorIndex>(7), &color) == 1;
  QueryPerformanceCounter(end);
  if (colors != nullptr) {
    colors->Release();
  }
  if (ui != nullptr) {
    ui->Release();
  }
  if (master != nullptr) {
    right = master->Disconnect() == 1 && right;
    master->Release();
  }
  SysFreeString(dialog);
  return right && color == kDialog7;
}

bool MinimalDll(LARGE_INTEGER* start, LARGE_INTEGER* end) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return false;
  }
  std::wstring dll(path, length);
  dll.replace(dll.find_last_of(L'\\') + 1, std::wstring::npos, L"ovc_minimal.dll");
  QueryPerformanceCounter(start);
  HMODULE module = LoadLibraryW(dll.c_str());
  const bool freed = module != nullptr && FreeLibrary(module);
  QueryPerformanceCounter(end);
  return freed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ovc_first_color road|minimal\n");
    return 2;
  }
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  bool measured = false;
  if (std::strcmp(argv[1], "road") == 0) {
    // A host's user-interface thread has COM before it asks for a colour.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
      return 1;
    }
    measured = FirstColor(&start, &end);
    CoUninitialize();
  } else if (std::strcmp(argv[1], "minimal") == 0) {
    measured = MinimalDll(&start, &end);
  }
  if (!measured) {
    std::fprintf(stderr, "ovc_first_color: %s failed\n", argv[1]);
    return 1;
  }
  std::printf("%.0f\n", static_cast<double>(end.QuadPart - start.QuadPart) * 1e9 /
                            static_cast<double>(frequency.QuadPart));
  return 0;
}
