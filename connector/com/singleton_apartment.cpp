#include "connector/com/singleton_apartment.h"

#include <mutex>
#include <thread>

namespace {

// The owner and the count change under the lock; the lock also orders one
// thread's last Release before another thread's first request, so the second
// thread sees the singleton pointers cleared.
std::mutex g_lock;
std::thread::id g_owner;  // no thread while no singleton lives or is being made
int g_live = 0;

}  // namespace

SingletonApartment::Claim::Claim() : m_granted(false) {
  const std::lock_guard<std::mutex> guard(g_lock);
  const std::thread::id self = std::this_thread::get_id();
  if (g_owner == std::thread::id()) {
    g_owner = self;
  }
  m_granted = g_owner == self;
}

SingletonApartment::Claim::~Claim() {
  if (!m_granted) {
    return;
  }
  const std::lock_guard<std::mutex> guard(g_lock);
  // Nothing was made (or all is gone again): the claim leaves no owner.
  if (g_live == 0) {
    g_owner = std::thread::id();
  }
}

void SingletonApartment::Born() noexcept {
  const std::lock_guard<std::mutex> guard(g_lock);
  ++g_live;
}

void SingletonApartment::Died() noexcept {
  const std::lock_guard<std::mutex> guard(g_lock);
  if (--g_live == 0) {
    g_owner = std::thread::id();
  }
}
