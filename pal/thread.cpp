#include "pal/thread.h"

#include <atomic>

namespace {

std::atomic<DWORD> s_lastThreadId{0};

}  // namespace

DWORD GetCurrentThreadId() {
  // Numbered in the order threads first ask; the number lives with the
  // thread.
  thread_local const DWORD t_id = ++s_lastThreadId;
  return t_id;
}

void AcquireSRWLockExclusive(PSRWLOCK lock) {
  pthread_mutex_lock(&lock->mutex);
}

void ReleaseSRWLockExclusive(PSRWLOCK lock) {
  pthread_mutex_unlock(&lock->mutex);
}
