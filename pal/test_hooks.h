// The native build's hooks for tests: what a test sets up or reads back
// around the platform functions. Only tests include this header; the library
// sees the platform through pal.h alone, so it cannot reach anything Windows
// lacks.
#pragma once

#include <string>
#include <vector>

#include "pal/com_runtime.h"
#include "pal/registry.h"
#include "pal/types.h"

// The library's module.
//
// PalSetLibraryFileName: the full path of the library's module from now on;
// null restores the default "C:\Program Files\Ledgra\OVConnector.dll".
void PalSetLibraryFileName(const char* path);
// PalSetLibraryFileNameW: the same from a UTF-16 path, for folders whose
// names the ANSI code page cannot hold.
void PalSetLibraryFileNameW(const WCHAR* path);

// The COM runtime.
//
// PalSetInProcServer: the class-object entry point of the in-process server
// that CoCreateInstance loads (null: none, and creation answers
// CO_E_DLLNOTFOUND). The server is the library linked into the test program,
// and this layer sits below the library and cannot see it.
typedef HRESULT (*PalGetClassObjectFn)(REFCLSID clsid, REFIID iid, LPVOID* object);
void PalSetInProcServer(PalGetClassObjectFn getClassObject);

// The registry.
//
// PalRegistryReset: empties HKEY_CLASSES_ROOT, closes every open handle and
// cancels a planned failure; the call count starts again from 0.
void PalRegistryReset();
// PalRegistryFailCall: the n-th registry call from now (1 is the next one;
// any registry function counts) does nothing and answers
// `error`. 0 cancels a planned failure.
void PalRegistryFailCall(int n, LONG error);
// PalRegistryCallCount: the registry calls made since the last reset.
int PalRegistryCallCount();
// PalRegistryKeys: the path of every key under HKEY_CLASSES_ROOT, as created,
// with backslashes, parents before their subkeys.
std::vector<std::string> PalRegistryKeys();
// PalRegistryOpenHandles: how many handles are open and not yet closed.
int PalRegistryOpenHandles();
// PalRegistryReadWideString: a REG_SZ value (null name: the default value)
// as a reader of the wide registry functions sees it: wide text as written,
// narrow text converted from the ANSI code page; false when the key or value
// is absent or not REG_SZ.
bool PalRegistryReadWideString(const char* path, const char* valueName, std::u16string* text);
