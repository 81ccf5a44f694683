/*
 * Answers for the current process alone, recognised by its pseudo handle; a refused IsWow64Process
 * call leaves the output untouched.
 */
#include "pal/process.h"

#include <cstdint>

namespace {

HANDLE CurrentProcessPseudoHandle() {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

}  // namespace

HANDLE GetCurrentProcess() {
  return CurrentProcessPseudoHandle();
}

BOOL IsWow64Process(HANDLE process, PBOOL wow64) {
  if (process != CurrentProcessPseudoHandle() || wow64 == nullptr) {
    return FALSE;
  }
  *wow64 = FALSE;
  return TRUE;
}
