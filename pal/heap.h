// The process heap of the native build, over the C runtime's allocator, so
// that the sanitizers see every block the library takes and gives back.
#pragma once

#include <cstddef>

#include "pal/process.h"
#include "pal/types.h"

typedef size_t SIZE_T;

// GetProcessHeap: the handle of the calling process's default heap.
HANDLE GetProcessHeap();

// HeapAlloc: a block of at least `bytes` bytes from `heap`, or null when
// there is no room (no flag that raises an exception is supported; `flags`
// must be 0).
LPVOID HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);

// HeapFree: gives back a block from HeapAlloc of the same heap; TRUE. A null
// block is accepted and answers TRUE.
BOOL HeapFree(HANDLE heap, DWORD flags, LPVOID block);
