// What a module can take from the process and fail to give back: thread-local
// storage indices, heap blocks, handles, and its own image and file. Read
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

// The handles the process has open: events, semaphores, threads, files,
// registry keys and the rest alike. Wine answers GetProcessHandleCount with
// 0, so there they are counted one by one: a handle is a multiple of 4, and
// the lowest free one is handed out first, so the first 16,384 values hold
// every handle of a process that has not had that many open at once.
inline DWORD OpenHandleCount() {
  DWORD count = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &count) && count != 0) {
    return count;
  }
  for (ULONG_PTR value = 4; value < 4 * 16384; value += 4) {
    DWORD flags = 0;
    count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
  }
  return count;
}

// All three at one moment.
struct ProcessResources {
  DWORD nextTlsIndex;
  SIZE_T heapBytes;
  DWORD handles;
};

inline ProcessResources MeasureProcessResources() {
  ProcessResources now;
  now.nextTlsIndex = NextFreeTlsIndex();
  now.heapBytes = HeapBytesInUse();
  now.handles = OpenHandleCount();
  return now;
}
