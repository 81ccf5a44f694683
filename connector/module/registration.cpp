// DllRegisterServer and DllUnregisterServer: the registration table written
// forwards, its keys deleted backwards.
#include <cstring>

#include "connector/com/handles.h"
#include "connector/com/module_state.h"
#include "connector/module/exports.h"
#include "connector/module/registration_table.h"

namespace {

// The library's own full path, taken from its own instance handle so that a
// renamed file registers under the name it really has (a lookup by the
// usual file name would find nothing and answer the host program's path).
// False when the path is unknown or longer than the buffer: a path cut short
// would register a server that does not exist.
bool LibraryPath(char (&path)[MAX_PATH]) noexcept {
  const DWORD length = GetModuleFileNameA(ModuleInstance(), path, MAX_PATH);
  return length != 0 && length < MAX_PATH;
}

bool WriteRow(const RegistrationRow& row, const char* libraryPath) noexcept {
  UniqueHKey key;
  if (RegCreateKeyA(HKEY_CLASSES_ROOT, row.key, key.put()) != ERROR_SUCCESS) {
    return false;
  }
  const char* data = row.data != nullptr ? row.data : libraryPath;
  // The terminating NUL is stored with the text.
  return RegSetValueExA(key.get(), row.valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                        static_cast<DWORD>(std::strlen(data) + 1)) == ERROR_SUCCESS;
}

// Deletes the table's keys, last row first, so that subkeys go before their
// parents. A key that cannot be deleted (absent, or holding subkeys of its
// own) makes the result S_FALSE; the other rows are still tried.
HRESULT DeleteRows() noexcept {
  HRESULT result = S_OK;
  for (int row = kRegistrationRowCount - 1; row >= 0; --row) {
    if (RegDeleteKeyA(HKEY_CLASSES_ROOT, kRegistrationRows[row].key) != ERROR_SUCCESS) {
      result = S_FALSE;
    }
  }
  return result;
}

}  // namespace

// Neither export needs a guard: the registry calls answer error codes and
// nothing here allocates.
STDAPI DllRegisterServer(void) {
  char libraryPath[MAX_PATH];
  if (!LibraryPath(libraryPath)) {
    return SELFREG_E_CLASS;
  }
  for (const RegistrationRow& row : kRegistrationRows) {
    if (!WriteRow(row, libraryPath)) {
      // No half registration stays behind: every key of the table goes, an
      // earlier registration's included. The registry's own error is not
      // passed on.
      DeleteRows();
      return SELFREG_E_CLASS;
    }
  }
  return S_OK;
}

STDAPI DllUnregisterServer(void) {
  // Rows 2 and 3 share a key, so its second deletion always fails: with this
  // table the answer is S_FALSE even when everything went.
  return DeleteRows();
}
