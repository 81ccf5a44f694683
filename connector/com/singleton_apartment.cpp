#include "connector/com/singleton_apartment.h"

#include "connector/base/platform.h"

namespace {

// The owner and the count change under the lock; the lock also orders one
// thread's last Release before another thread's first request, so the second
// thread sees the singleton pointers cleared. A slim reader/writer lock needs
// no set-up and nothing to free, so it is ready at load and leaves nothing
// behind at unload.
SRWLOCK s_lock = SRWLOCK_INIT;
// The owner's thread identifier; 0, which no thread has, while no singleton
// lives or is being made.
DWORD s_owner = 0;
// How many singletons live or are being made on the owner's thread.
int s_live = 0;

class LockHeld {
 public:
  LockHeld() noexcept { AcquireSRWLockExclusive(&s_lock); }
  ~LockHeld() { ReleaseSRWLockExclusive(&s_lock); }
  LockHeld(const LockHeld&) = delete;
  LockHeld& operator=(const LockHeld&) = delete;
};

}  // namespace

SingletonApartment::Claim::Claim() noexcept : m_granted(false) {
  const LockHeld held;
  const DWORD self = GetCurrentThreadId();
  if (s_owner == 0) {
    s_owner = self;
  }
  m_granted = s_owner == self;
}

SingletonApartment::Claim::~Claim() {
  if (!m_granted) {
    return;
  }
  const LockHeld held;
  // Nothing was made (or all is gone again): the claim leaves no owner.
  if (s_live == 0) {
    s_owner = 0;
  }
}

void SingletonApartment::Born() noexcept {
  const LockHeld held;
  ++s_live;
}

void SingletonApartment::Died() noexcept {
  const LockHeld held;
  if (--s_live == 0) {
    s_owner = 0;
  }
}
