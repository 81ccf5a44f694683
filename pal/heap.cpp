#include "pal/heap.h"

#include <cstdlib>

namespace {

// Any address that is no other handle will do: the process has one heap.
char s_processHeap;

}  // namespace

HANDLE GetProcessHeap() {
  return &s_processHeap;
}

LPVOID HeapAlloc(HANDLE, DWORD, SIZE_T bytes) {
  return std::malloc(bytes == 0 ? 1 : bytes);
}

BOOL HeapFree(HANDLE, DWORD, LPVOID block) {
  std::free(block);
  return TRUE;
}
