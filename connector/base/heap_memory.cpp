// The process heap behind AllocateMemory. This file holds these two functions
// and nothing else: a test program that provides its own pair (to count or
// fail the library's allocations) links in place of this file, never beside
// it.
#include "connector/base/heap_memory.h"

#include "connector/base/platform.h"

void* AllocateMemory(size_t bytes) noexcept {
  return HeapAlloc(GetProcessHeap(), 0, bytes == 0 ? 1 : bytes);
}

void FreeMemory(void* block) noexcept {
  if (block != nullptr) {
    HeapFree(GetProcessHeap(), 0, block);
  }
}
