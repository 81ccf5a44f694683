#include "connector/module/keep_loaded.h"

#include "connector/base/platform.h"
#include "connector/com/module_state.h"

namespace {

bool PinOwnModule() noexcept {
  HMODULE module = nullptr;
  // By the address of the library's own image, not by file name, so that a
  // renamed file is pinned too. A pinned module's handle needs no release.
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(ModuleInstance()), &module) != FALSE;
}

}  // namespace

void KeepModuleLoaded() noexcept {
  // Tried once per process, by whichever thread comes first.
  static const bool s_pinned = PinOwnModule();
  static_cast<void>(s_pinned);
}
