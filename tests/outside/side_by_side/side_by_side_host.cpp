// A host as a 32-bit or a 64-bit application is one: it finds the class by
// its ProgID, creates it through the COM runtime, walks to the colour table
// and reads every built-in colour. It prints its own bitness, the library
// file that serves it (the module holding the colour table's code), and
// each colour that differs from the built-in table, then exits
//   0  every colour right,
//   1  a colour wrong or the road broken,
//   3  the class or its ProgID not registered for this bitness.
// The side-by-side check runs one of these of each bitness.
#include <windows.h>

#include <cstdio>
#include <string>

#include "connector/base/guids.h"
#include "ovconnector/ovconnector.h"
#include "tests/support/expected_builtin_colors.h"

namespace {

const int kRoadBroken = 1;
const int kNotRegistered = 3;

// The file of the module that holds `code`, or "" when none does.
std::string ModuleFileOf(const void* code) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCSTR>(code), &module)) {
    return "";
  }
  // As UTF-8, so that a folder's name outside the ANSI code page reaches the
  // check as it is.
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  char utf8[4 * MAX_PATH];
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, path, static_cast<int>(length), utf8,
                                        static_cast<int>(sizeof utf8), nullptr, nullptr);
  return std::string(utf8, bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
}

std::wstring Widened(const char* text) {
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

// The number of built-in rows that the table answers wrongly, each printed.
int WrongColors(IColorTable* table) {
  int wrong = 0;
  for (const BuiltinRow& row : kBuiltinRows) {
    BSTR category = SysAllocString(Widened(row.category).c_str());
    COLORREF got = 0xDEADBEEF;
    const int found = table->GetColor(category, static_cast<NCAColorIndex>(row.index), &got);
    SysFreeString(category);
    const COLORREF want = row.kind == kSystem ? GetSysColor(static_cast<int>(row.value))
                                              : row.value;
    if (found != 1 || got != want) {
      std::printf("wrong %s %d: got %d 0x%06lX, want 1 0x%06lX\n", row.category, row.index, found,
                  static_cast<unsigned long>(got), static_cast<unsigned long>(want));
      ++wrong;
    }
  }
  return wrong;
}

int Walk() {
  CLSID byProgId = {};
  HRESULT hr = CLSIDFromProgID(L"Ledgra.OVConnector", &byProgId);
  if (FAILED(hr)) {
    std::printf("progid: not registered, hr 0x%08lX\n", static_cast<unsigned long>(hr));
    return kNotRegistered;
  }
  if (!IsEqualCLSID(byProgId, CLSID_OVConnector)) {
    std::printf("progid: names another class\n");
    return kRoadBroken;
  }
  void* object = nullptr;
  hr = CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_INPROC_SERVER, IID_IMasterUIConnector,
                        &object);
  if (FAILED(hr)) {
    std::printf("class: CoCreateInstance hr 0x%08lX\n", static_cast<unsigned long>(hr));
    return hr == REGDB_E_CLASSNOTREG ? kNotRegistered : kRoadBroken;
  }
  IMasterUIConnector* master = static_cast<IMasterUIConnector*>(object);
  IUIConnector* connector = nullptr;
  void* tableObject = nullptr;
  int status = kRoadBroken;
  if (master->Connect() == 1 && master->GetUIConnector(&connector) == 1 && connector != nullptr &&
      SUCCEEDED(connector->QueryInterface(IID_IColorTable, &tableObject))) {
    IColorTable* table = static_cast<IColorTable*>(tableObject);
    std::printf("server %s\n", ModuleFileOf(*reinterpret_cast<void**>(table)).c_str());
    const int wrong = WrongColors(table);
    std::printf("colors %d rows, %d wrong\n",
                static_cast<int>(sizeof kBuiltinRows / sizeof kBuiltinRows[0]), wrong);
    status = wrong == 0 ? 0 : kRoadBroken;
    table->Release();
  } else {
    std::printf("road: no colour table\n");
  }
  if (connector != nullptr) {
    connector->Release();
  }
  master->Disconnect();
  master->Release();
  return status;
}

}  // namespace

int main() {
  std::printf("bits %d\n", static_cast<int>(sizeof(void*) * 8));
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::printf("CoInitializeEx failed\n");
    return kRoadBroken;
  }
  const int status = Walk();
  CoUninitialize();
  return status;
}
