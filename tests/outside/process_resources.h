// What a module can take from the process and fail to give back: thread-local
// storage indices and heap blocks, and its own image and file. Read
// before and after many cycles of a host's use, they show whether anything is
// lost per cycle.
#pragma once

#include <windows.h>

// The index TlsAlloc would hand out next: the lowest free one. It rises by
// one for every index taken and never returned.
inline DWORD NextFreeTlsIndex() {
  const DWORD index = TlsAlloc();
  if (index != TLS_OUT_OF_INDEXES) {
    TlsFree(index);
  }
  return index;
}

// The bytes of every block in use in every heap of the process, the C
// runtime's among them: exact to the byte, unlike the process's page-sized
// commit charge.
inline SIZE_T HeapBytesInUse() {
  HANDLE heaps[64];
  const DWORD count = GetProcessHeaps(64, heaps);
  SIZE_T total = 0;
  for (DWORD i = 0; i < count && i < 64; ++i) {
    if (!HeapLock(heaps[i])) {
      continue;
    }
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heaps[i], &entry)) {
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
        total += entry.cbData;
      }
    }
    HeapUnlock(heaps[i]);
  }
  return total;
}

// Whether a module of this file name is loaded in the process.
inline bool ModuleLoaded(const wchar_t* fileName) {
  return GetModuleHandleW(fileName) != nullptr;
}

// Whether the file opens for writing, as an installer that replaces it would
// open it: never while its image is mapped.
inline bool OpensForWriting(const wchar_t* path) {
  const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  CloseHandle(file);
  return true;
}
