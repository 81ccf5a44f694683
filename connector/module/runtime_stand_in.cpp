// What the compiler's output expects of a C++ runtime, for the DLL, which
// links none (test programs and tools have the real one).
#include <cstddef>
#include <cstdlib>

#include "connector/base/heap_memory.h"

// A class with a virtual destructor gets a deleting destructor that names
// the global deallocation function, whether or not anything deletes the
// class through it. Every object the library deletes has its own (see
// HeapObject); these take the library's blocks back all the same.
void operator delete(void* block) noexcept {
  FreeMemory(block);
}

void operator delete(void* block, size_t) noexcept {
  FreeMemory(block);
}

// Called through a method table slot whose method is pure: a call on an
// object still being made or already being destroyed, a fault in the
// library. The process ends at once rather than run on.
extern "C" void __cxa_pure_virtual() {
  std::abort();
}
