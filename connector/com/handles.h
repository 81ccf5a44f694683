// The platform handles that the library, its tools and its tests own, each
// as a UniqueHandle with its close function.
#pragma once

#include "connector/base/platform.h"
#include "connector/com/unique_handle.h"

namespace handle_close {
inline void RegistryKey(HKEY key) noexcept {
  RegCloseKey(key);
}
inline void String(BSTR text) noexcept {
  SysFreeString(text);
}
#ifdef _WIN32
inline void Library(HMODULE module) noexcept {
  FreeLibrary(module);
}
inline void Apartment(bool) noexcept {
  CoUninitialize();
}
#endif
}  // namespace handle_close

// An open registry key (RegCreateKeyA, RegOpenKeyEx...).
using UniqueHKey = UniqueHandle<HKEY, handle_close::RegistryKey>;
// A string from SysAllocString and its kin.
using UniqueBstr = UniqueHandle<BSTR, handle_close::String>;

// The native build loads no library files and has no apartments: these two
// are Windows programs' alone.
#ifdef _WIN32
// A library file loaded by LoadLibrary.
using UniqueHModule = UniqueHandle<HMODULE, handle_close::Library>;
// The calling thread's membership of a COM apartment: held (true) once
// CoInitialize or CoInitializeEx succeeded, left with CoUninitialize.
using ApartmentScope = UniqueHandle<bool, handle_close::Apartment, false>;
#endif
