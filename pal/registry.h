// The registry of the native build: an in-memory HKEY_CLASSES_ROOT, the only
// hive the library touches, with the functions it calls (the ANSI ones, and
// the wide one for the library's path). Key names are
// compared without regard to case, as Windows does, and keep the case they
// were created with. Everything lives in this process and is lost at exit.
#pragma once

#include "pal/last_error.h"
#include "pal/types.h"

struct HKEY__ {
  int unused;
};
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;
typedef DWORD REGSAM;

// The predefined root, a constant handle that is never opened or closed.
#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u)))

#define REG_NONE 0
#define REG_SZ 1
#define REG_BINARY 3
#define REG_DWORD 4

// Access rights, and the registry view of a 64-bit system to open; the native
// registry has one view, so the view flags change nothing.
#define KEY_QUERY_VALUE 0x0001
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200

// RegCreateKeyA: opens the subkey of key, creating it and any missing
// intermediate keys first. A null or empty subkey opens key itself again.
// On success stores a new handle in *result, which the caller closes with
// RegCloseKey, and answers ERROR_SUCCESS; otherwise a system error code.
LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result);

// RegOpenKeyExA: opens the existing subkey of key (null or empty: key
// itself again) with the given access; `options` must be 0. On success
// stores a new handle in *result, which the caller closes with RegCloseKey,
// and answers ERROR_SUCCESS; ERROR_FILE_NOT_FOUND when there is no such key.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);

// RegSetValueExA: stores size bytes of data under the value name of the open
// key (null or "" is the key's default value), replacing any earlier value,
// with the given type. `reserved` must be 0. Answers ERROR_SUCCESS or a
// system error code.
LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);

// RegSetValueExW: as RegSetValueExA, with a UTF-16 value name; REG_SZ data
// is UTF-16 text, byte count included. The value keeps the text as written:
// RegQueryValueExA reads it converted to the ANSI code page (CP_ACP), as
// Windows does.
LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);

// RegQueryValueExA: reads the named value of the open key. *type (if given)
// receives its type. With data null, *size receives the byte count. With a
// buffer of *size bytes that is too small, answers ERROR_MORE_DATA and puts
// the needed count in *size; otherwise copies the bytes, sets *size and
// answers ERROR_SUCCESS. ERROR_FILE_NOT_FOUND when there is no such value.
// Text written through RegSetValueExW is read in the ANSI code page.
LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD size);

// RegCloseKey: closes a handle that RegCreateKeyA or RegOpenKeyExA returned. Answers
// ERROR_SUCCESS, or ERROR_INVALID_HANDLE for a handle that is not open.
LONG RegCloseKey(HKEY key);

// RegDeleteKeyA: deletes the subkey of key with all its values. A key that
// still has subkeys is not deleted (ERROR_ACCESS_DENIED); an absent one gives
// ERROR_FILE_NOT_FOUND. Handles still open on a deleted key answer
// ERROR_KEY_DELETED from then on.
LONG RegDeleteKeyA(HKEY key, LPCSTR subKey);
