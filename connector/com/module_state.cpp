#include "connector/com/module_state.h"

// The linker's header of the image this code is linked into: the library's
// own module, whatever name its file has.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {
LONG volatile s_moduleLockCount = 0;
}  // namespace

COVMasterUIConnector* g_pMasterUIConnector = nullptr;
COVUIConnector* g_pUIConnector = nullptr;
COVUIProperty* g_pAppUIProperty = nullptr;

void LockModule() noexcept {
  InterlockedIncrement(&s_moduleLockCount);
}

void UnlockModule() noexcept {
  InterlockedDecrement(&s_moduleLockCount);
}

LONG ModuleLockCount() noexcept {
  // A plain aligned 32-bit read: callers only test it against zero.
  return s_moduleLockCount;
}

HINSTANCE ModuleInstance() noexcept {
  return reinterpret_cast<HINSTANCE>(&__ImageBase);
}
