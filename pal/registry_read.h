// How the native COM runtime reads a class's registration: straight from the
// in-memory registry, outside the count of registry calls and untouched by a
// planned failure, as ole32's own lookup is none of the library's calls.
#pragma once

#include <string>

// PalRegistryReadString: the REG_SZ value (null name: the default value) of
// the key at `path` under HKEY_CLASSES_ROOT, without its terminating NUL;
// false when the key or value is absent or not REG_SZ. A value written as
// wide text reads in the ANSI code page, as through RegQueryValueExA.
bool PalRegistryReadString(const char* path, const char* valueName, std::string* text);
