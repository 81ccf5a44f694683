/*
 * Counts references, touching the module lock only at the edges: counts 0, 1, 2, 1, 0 lock once
 * and unlock once.
 */
#include "connector/com/np_com_root.h"

#include "connector/com/module_state.h"

ULONG NPComRoot::AddRef() noexcept {
  if (m_cRef == 0) {
    LockModule();
  }
  return static_cast<ULONG>(++m_cRef);
}

ULONG NPComRoot::Release() noexcept {
  const LONG count = --m_cRef;
  if (count == 0) {
    UnlockModule();
  }
  return static_cast<ULONG>(count);
}
