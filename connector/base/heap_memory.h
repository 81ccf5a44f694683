// The library's memory: blocks of the process heap, taken and given back
// directly, with running out of room answered as a value (null), never
// raised. Everything the library allocates comes from here, so a program that
// links the library's code can count or fail the library's allocations by
// providing these two functions itself.
#pragma once

#include <cstddef>

// A block of at least `bytes` bytes (one when 0 is asked for), or null when
// the heap has no room.
void* AllocateMemory(size_t bytes) noexcept;
// Gives back a block from AllocateMemory; null does nothing.
void FreeMemory(void* block) noexcept;

// The base of every class whose objects the library makes with `new`: the
// object comes from AllocateMemory, and when there is no room the new
// expression answers null and runs no constructor (the allocation function
// cannot fail any other way), so every `new` is followed by a test for null.
// `delete` gives the block back to FreeMemory.
class HeapObject {
 public:
  static void* operator new(size_t bytes) noexcept { return AllocateMemory(bytes); }
  static void operator delete(void* block) noexcept { FreeMemory(block); }
};
