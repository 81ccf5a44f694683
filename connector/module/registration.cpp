// DllRegisterServer and DllUnregisterServer: the registration table written
// forwards, its keys deleted backwards.
#include "connector/com/handles.h"
#include "connector/com/module_state.h"
#include "connector/module/exports.h"
#include "connector/module/registration_table.h"
#include "connector/module/registry_views.h"

namespace {

// The library's own full path, as the file system names it.
struct LibraryPath {
  WCHAR text[MAX_PATH];
  DWORD length;  // in characters, without the terminating NUL
};

// Taken from the library's own instance handle so that a renamed file
// registers under the name it really has (a lookup by the usual file name
// would find nothing and answer the host program's path), and in wide text,
// so that a folder whose name the ANSI code page cannot hold is named
// exactly: its ANSI form would be an approximation, a folder that does not
// exist or, worse, another one. False when the path is unknown or longer than
// the buffer: a path cut short would register a server that does not exist.
bool FindLibraryPath(LibraryPath* path) noexcept {
  path->length = GetModuleFileNameW(ModuleInstance(), path->text, MAX_PATH);
  return path->length != 0 && path->length < MAX_PATH;
}

// The server's path goes through the wide registry function: the value holds
// the true path, and a reader of its ANSI form sees the same bytes as before
// wherever the path converts exactly.
LONG SetPathValue(HKEY key, const LibraryPath& path) noexcept {
  return RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.text),
                        static_cast<DWORD>((path.length + 1) * sizeof(WCHAR)));
}

// The table's texts are code page 932 bytes: the description is Japanese,
// and every other text is ASCII, which reads the same in every code page.
const UINT kTableCodePage = 932;

// One text of the table decoded from its code page, with room for the
// longest of them.
struct TableText {
  WCHAR text[64];
  DWORD length;  // in characters, without the terminating NUL
};

bool DecodeTableText(const char* narrow, TableText* wide) noexcept {
  const int size = MultiByteToWideChar(kTableCodePage, 0, narrow, -1, wide->text,
                                       static_cast<int>(sizeof wide->text / sizeof(WCHAR)));
  wide->length = size > 0 ? static_cast<DWORD>(size - 1) : 0;
  return size > 0;
}

// The texts go through the wide registry function too, decoded from their
// code page, so that the registry holds the true text whatever the system's
// ANSI code page is; a reader of their ANSI form under code page 932 reads
// the table's own bytes back.
LONG SetTextValue(HKEY key, const char* valueName, const char* text) noexcept {
  TableText name;
  TableText data;
  const bool decoded = DecodeTableText(text, &data) &&
                       (valueName == nullptr || DecodeTableText(valueName, &name));
  if (!decoded) {
    return ERROR_INVALID_PARAMETER;
  }
  // The terminating NUL is stored with the text.
  return RegSetValueExW(key, valueName != nullptr ? name.text : nullptr, 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(data.text),
                        static_cast<DWORD>((data.length + 1) * sizeof(WCHAR)));
}

bool WriteRow(const RegistrationRow& row, const LibraryPath& libraryPath) noexcept {
  UniqueHKey key;
  if (RegCreateKeyA(HKEY_CLASSES_ROOT, row.key, key.Put()) != ERROR_SUCCESS) {
    return false;
  }
  const LONG result = IsLibraryPath(row.data) ? SetPathValue(key.Get(), libraryPath)
                                              : SetTextValue(key.Get(), row.valueName, row.data);
  return result == ERROR_SUCCESS;
}

// The key whose default value is the library's path: the one that makes the
// class usable in a view.
const char* ServerKey() noexcept {
  for (const RegistrationRow& row : kRegistrationRows) {
    if (IsLibraryPath(row.data)) {
      return row.key;
    }
  }
  return nullptr;
}

// Deletes the table's keys, last row first, so that subkeys go before their
// parents. A key that cannot be deleted (absent, or holding subkeys of its
// own) makes the result S_FALSE; the other rows are still tried. While the
// library of the other bitness is registered in its view, the keys that both
// views share (the ProgID's) stay: they are its registration too.
[[nodiscard]] HRESULT DeleteRows() noexcept {
  const char* serverKey = ServerKey();
  const bool otherBitnessRegistered = serverKey != nullptr && OtherViewHoldsKey(serverKey);
  HRESULT result = S_OK;
  for (int row = kRegistrationRowCount - 1; row >= 0; --row) {
    const char* key = kRegistrationRows[row].key;
    if (otherBitnessRegistered && IsSharedBetweenViews(key)) {
      continue;
    }
    if (RegDeleteKeyA(HKEY_CLASSES_ROOT, key) != ERROR_SUCCESS) {
      result = S_FALSE;
    }
  }
  return result;
}

}  // namespace

STDAPI DllRegisterServer(void) {
  LibraryPath libraryPath;
  if (!FindLibraryPath(&libraryPath)) {
    return SELFREG_E_CLASS;
  }
  for (const RegistrationRow& row : kRegistrationRows) {
    if (!WriteRow(row, libraryPath)) {
      // No half registration stays behind: every key of the table goes, an
      // earlier registration's included. The registry's own error is not
      // passed on.
      static_cast<void>(DeleteRows());
      return SELFREG_E_CLASS;
    }
  }
  return S_OK;
}

STDAPI DllUnregisterServer(void) {
  // The two InProcServer32 rows share their key, so its second deletion
  // always fails: with this table the answer is S_FALSE even when everything
  // went.
  return DeleteRows();
}
