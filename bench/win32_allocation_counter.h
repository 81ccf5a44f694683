// Counts the heap allocations that the loaded OVConnector.dll makes: the
// C runtime's malloc, calloc, realloc and _strdup, the heap's HeapAlloc and
// HeapReAlloc and the BSTR allocations of oleaut32, as the DLL imports them.
// The counter is put in the DLL's import address table, so only the DLL's own
// calls are counted, not the benchmark's.
#pragma once

#include <windows.h>

#include <cstdint>

// Redirects the DLL's imports of the allocation functions through the
// counter. Answers how many imports were redirected (0: nothing is counted).
int CountAllocationsOf(HMODULE dll);

// The number of allocations the DLL has made since CountAllocationsOf.
uint64_t DllAllocationCount();
