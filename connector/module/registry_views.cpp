#include "connector/module/registry_views.h"

#include <cstring>

#include "connector/base/platform.h"
#include "connector/com/handles.h"

bool IsSharedBetweenViews(const char* key) noexcept {
  static const char kViewedRoot[] = "CLSID\\";
  return std::strncmp(key, kViewedRoot, sizeof kViewedRoot - 1) != 0;
}

bool OtherViewHoldsKey(const char* key) noexcept {
#ifdef _WIN64
  const REGSAM otherView = KEY_WOW64_32KEY;
#else
  // A 32-bit process outside WoW64 is on a system with one view: the view
  // flag would be ignored and the process's own view read instead.
  BOOL wow64 = FALSE;
  if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) {
    return false;
  }
  const REGSAM otherView = KEY_WOW64_64KEY;
#endif
  UniqueHKey opened;
  return RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_QUERY_VALUE | otherView, opened.Put()) ==
         ERROR_SUCCESS;
}
