// Threads of the native build, as far as the library asks about them: the
// calling thread's identifier, and the slim reader/writer lock, taken
// exclusively.
#pragma once

#include <pthread.h>

#include "pal/types.h"

// GetCurrentThreadId: the calling thread's identifier, never 0, and never the
// same as another live thread's.
DWORD GetCurrentThreadId();

// SRWLOCK: a lock that needs no set-up beyond SRWLOCK_INIT and nothing to
// free. Here a mutex, which ThreadSanitizer understands.
struct SRWLOCK {
  pthread_mutex_t mutex;
};
#define SRWLOCK_INIT {PTHREAD_MUTEX_INITIALIZER}
typedef SRWLOCK* PSRWLOCK;

// AcquireSRWLockExclusive: waits until the calling thread holds the lock
// alone. The lock is not recursive.
void AcquireSRWLockExclusive(PSRWLOCK lock);
// ReleaseSRWLockExclusive: gives back a lock the calling thread holds.
void ReleaseSRWLockExclusive(PSRWLOCK lock);
