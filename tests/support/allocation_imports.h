// The allocation functions a loaded DLL imports (the C runtime's malloc,
// calloc, realloc and _strdup, the heap's HeapAlloc and HeapReAlloc, OLE
// Automation's SysAllocString and SysAllocStringLen), routed through one gate
// in the DLL's import address table: before each call the gate is asked
// whether it fails, and a call that fails answers as the real one does when
// memory is out. The benchmark's counter counts there and never fails; the
// outside tests' injector fails there. Only the DLL's own calls pass the gate,
// not the program's or other DLLs'. Windows programs only.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "tests/support/import_patch.h"

// Called before each allocation the DLL makes through its imports, from any
// of its threads; true fails that allocation.
typedef bool (*AllocationGate)();

namespace allocation_imports {

typedef void*(__cdecl* MallocFn)(size_t);
typedef void*(__cdecl* CallocFn)(size_t, size_t);
typedef void*(__cdecl* ReallocFn)(void*, size_t);
typedef char*(__cdecl* StrdupFn)(const char*);
typedef LPVOID(WINAPI* HeapAllocFn)(HANDLE, DWORD, SIZE_T);
typedef LPVOID(WINAPI* HeapReAllocFn)(HANDLE, DWORD, LPVOID, SIZE_T);
typedef BSTR(WINAPI* SysAllocStringFn)(const OLECHAR*);
typedef BSTR(WINAPI* SysAllocStringLenFn)(const OLECHAR*, UINT);

// What the loader bound the imports to (the same for every load of the DLL),
// and the gate in use.
inline MallocFn g_malloc;
inline CallocFn g_calloc;
inline ReallocFn g_realloc;
inline StrdupFn g_strdup;
inline HeapAllocFn g_heapAlloc;
inline HeapReAllocFn g_heapReAlloc;
inline SysAllocStringFn g_sysAllocString;
inline SysAllocStringLenFn g_sysAllocStringLen;
inline AllocationGate g_gate;

inline void* OutOfMemory() {
  errno = ENOMEM;
  return nullptr;
}
// A heap asked to generate exceptions raises instead of answering null.
inline LPVOID HeapOutOfMemory(DWORD flags) {
  if ((flags & HEAP_GENERATE_EXCEPTIONS) != 0) {
    RaiseException(STATUS_NO_MEMORY, 0, 0, nullptr);
  }
  return nullptr;
}

inline void* __cdecl Malloc(size_t size) {
  return g_gate() ? OutOfMemory() : g_malloc(size);
}
inline void* __cdecl Calloc(size_t count, size_t size) {
  return g_gate() ? OutOfMemory() : g_calloc(count, size);
}
// realloc to size 0 frees: not an allocation, so never asked about. A failed
// realloc leaves the block as it was.
inline void* __cdecl Realloc(void* block, size_t size) {
  return size != 0 && g_gate() ? OutOfMemory() : g_realloc(block, size);
}
inline char* __cdecl Strdup(const char* text) {
  return g_gate() ? static_cast<char*>(OutOfMemory()) : g_strdup(text);
}
inline LPVOID WINAPI HeapAllocThroughGate(HANDLE heap, DWORD flags, SIZE_T size) {
  return g_gate() ? HeapOutOfMemory(flags) : g_heapAlloc(heap, flags, size);
}
inline LPVOID WINAPI HeapReAllocThroughGate(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size) {
  return g_gate() ? HeapOutOfMemory(flags) : g_heapReAlloc(heap, flags, block, size);
}
inline BSTR WINAPI SysAllocStringThroughGate(const OLECHAR* text) {
  return g_gate() ? nullptr : g_sysAllocString(text);
}
inline BSTR WINAPI SysAllocStringLenThroughGate(const OLECHAR* text, UINT length) {
  return g_gate() ? nullptr : g_sysAllocStringLen(text, length);
}

}  // namespace allocation_imports

// Routes the allocation functions that `dll` imports through `gate`, which
// serves every DLL routed so; answers how many imports were routed (0:
// nothing of the DLL passes the gate).
inline int RouteAllocationImports(HMODULE dll, AllocationGate gate) {
  using namespace allocation_imports;
  g_gate = gate;
  int routed = 0;
  routed += PatchImport(dll, "msvcrt.dll", "malloc", &Malloc, &g_malloc);
  routed += PatchImport(dll, "msvcrt.dll", "calloc", &Calloc, &g_calloc);
  routed += PatchImport(dll, "msvcrt.dll", "realloc", &Realloc, &g_realloc);
  routed += PatchImport(dll, "msvcrt.dll", "_strdup", &Strdup, &g_strdup);
  routed += PatchImport(dll, "kernel32.dll", "HeapAlloc", &HeapAllocThroughGate, &g_heapAlloc);
  routed += PatchImport(dll, "kernel32.dll", "HeapReAlloc", &HeapReAllocThroughGate,
                        &g_heapReAlloc);
  routed += PatchImport(dll, "oleaut32.dll", "SysAllocString", &SysAllocStringThroughGate,
                        &g_sysAllocString);
  routed += PatchImport(dll, "oleaut32.dll", "SysAllocStringLen", &SysAllocStringLenThroughGate,
                        &g_sysAllocStringLen);
  return routed;
}

#endif  // _WIN32
