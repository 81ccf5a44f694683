// A loaded module's export as a function of the type the caller knows it to
// have: how the tools, the tests and the benchmark that load the DLL by file
// reach its entry points.
#pragma once

#include <windows.h>

// The export `name` of `module` as a Function, or null when it has none.
// GetProcAddress answers one generic function type; the cast goes through
// void (*)(), which any function pointer type converts to and back from.
template <class Function>
Function ExportOf(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
