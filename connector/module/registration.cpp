// DllRegisterServer and DllUnregisterServer: the registration table written
// forwards, its keys deleted backwards.
#include <cstring>

#include "connector/base/boundary.h"
#include "connector/module/exports.h"
#include "connector/module/keep_loaded.h"
#include "connector/module/module_state.h"
#include "connector/module/registration_table.h"

namespace {

// An open registry key, closed by its owner whatever happened meanwhile.
class RegistryKey {
 public:
  RegistryKey() noexcept : m_key(nullptr) {}
  ~RegistryKey() {
    if (m_key != nullptr) {
      RegCloseKey(m_key);
    }
  }
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Creates or opens a key under HKEY_CLASSES_ROOT; true when it is open.
  bool Create(const char* path) noexcept {
    return RegCreateKeyA(HKEY_CLASSES_ROOT, path, &m_key) == ERROR_SUCCESS;
  }
  HKEY Get() const noexcept { return m_key; }

 private:
  HKEY m_key;  // owned while non-null
};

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
  RegistryKey key;
  if (!key.Create(row.key)) {
    return false;
  }
  const char* data = row.data != nullptr ? row.data : libraryPath;
  // The terminating NUL is stored with the text.
  return RegSetValueExA(key.Get(), row.valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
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

STDAPI DllRegisterServer(void) {
  KeepModuleLoaded();
  return GuardHResult([]() -> HRESULT {
    char libraryPath[MAX_PATH];
    if (!LibraryPath(libraryPath)) {
      return SELFREG_E_CLASS;
    }
    for (const RegistrationRow& row : kRegistrationRows) {
      if (!WriteRow(row, libraryPath)) {
        // No half registration stays behind: every key of the table goes,
        // an earlier registration's included. The registry's own error is
        // not passed on.
        DeleteRows();
        return SELFREG_E_CLASS;
      }
    }
    return S_OK;
  });
}

STDAPI DllUnregisterServer(void) {
  KeepModuleLoaded();
  // Rows 2 and 3 share a key, so its second deletion always fails: with this
  // table the answer is S_FALSE even when everything went.
  return GuardHResult([] { return DeleteRows(); });
}
