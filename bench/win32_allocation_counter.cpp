#include "bench/win32_allocation_counter.h"

#include "tests/support/import_patch.h"

namespace {

uint64_t g_allocations = 0;

typedef void*(__cdecl* MallocFn)(size_t);
typedef void*(__cdecl* CallocFn)(size_t, size_t);
typedef void*(__cdecl* ReallocFn)(void*, size_t);
typedef LPVOID(WINAPI* HeapAllocFn)(HANDLE, DWORD, SIZE_T);
typedef LPVOID(WINAPI* HeapReAllocFn)(HANDLE, DWORD, LPVOID, SIZE_T);
typedef BSTR(WINAPI* SysAllocStringFn)(const OLECHAR*);
typedef BSTR(WINAPI* SysAllocStringLenFn)(const OLECHAR*, UINT);

MallocFn g_malloc;
CallocFn g_calloc;
ReallocFn g_realloc;
HeapAllocFn g_heapAlloc;
HeapReAllocFn g_heapReAlloc;
SysAllocStringFn g_sysAllocString;
SysAllocStringLenFn g_sysAllocStringLen;

void* __cdecl CountedMalloc(size_t size) {
  ++g_allocations;
  return g_malloc(size);
}
void* __cdecl CountedCalloc(size_t count, size_t size) {
  ++g_allocations;
  return g_calloc(count, size);
}
void* __cdecl CountedRealloc(void* block, size_t size) {
  ++g_allocations;
  return g_realloc(block, size);
}
LPVOID WINAPI CountedHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size) {
  ++g_allocations;
  return g_heapAlloc(heap, flags, size);
}
LPVOID WINAPI CountedHeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size) {
  ++g_allocations;
  return g_heapReAlloc(heap, flags, block, size);
}
BSTR WINAPI CountedSysAllocString(const OLECHAR* text) {
  ++g_allocations;
  return g_sysAllocString(text);
}
BSTR WINAPI CountedSysAllocStringLen(const OLECHAR* text, UINT length) {
  ++g_allocations;
  return g_sysAllocStringLen(text, length);
}

}  // namespace

int CountAllocationsOf(HMODULE dll) {
  int redirected = 0;
  redirected += PatchImport(dll, "msvcrt.dll", "malloc", &CountedMalloc, &g_malloc);
  redirected += PatchImport(dll, "msvcrt.dll", "calloc", &CountedCalloc, &g_calloc);
  redirected += PatchImport(dll, "msvcrt.dll", "realloc", &CountedRealloc, &g_realloc);
  redirected += PatchImport(dll, "kernel32.dll", "HeapAlloc", &CountedHeapAlloc, &g_heapAlloc);
  redirected +=
      PatchImport(dll, "kernel32.dll", "HeapReAlloc", &CountedHeapReAlloc, &g_heapReAlloc);
  redirected += PatchImport(dll, "oleaut32.dll", "SysAllocString", &CountedSysAllocString,
                            &g_sysAllocString);
  redirected += PatchImport(dll, "oleaut32.dll", "SysAllocStringLen", &CountedSysAllocStringLen,
                            &g_sysAllocStringLen);
  return redirected;
}

uint64_t DllAllocationCount() { return g_allocations; }
