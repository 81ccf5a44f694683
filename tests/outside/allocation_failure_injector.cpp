#include "allocation_failure_injector.h"

#include <cerrno>
#include <cstdlib>

#include "tests/support/import_patch.h"

namespace {

// kDisarmed, or the Which of the armed FailingAllocations.
const LONG kDisarmed = -1;
volatile LONG g_which = kDisarmed;
volatile LONG g_nth = 0;
volatile LONG g_calls = 0;
volatile LONG g_failed = 0;

// Counts one allocation call of the DLL and answers whether it fails.
bool ThisCallFails() {
  const LONG which = g_which;
  if (which == kDisarmed) {
    return false;
  }
  const LONG call = InterlockedIncrement(&g_calls);
  const bool fails = which == FailingAllocations::kEvery ||
                     (which == FailingAllocations::kOnlyNth && call == g_nth);
  if (fails) {
    InterlockedIncrement(&g_failed);
  }
  return fails;
}

// The functions the DLL imported, as the loader bound them (the same for
// every load of it).
typedef void*(__cdecl* MallocFn)(size_t);
typedef void*(__cdecl* CallocFn)(size_t, size_t);
typedef void*(__cdecl* ReallocFn)(void*, size_t);
typedef char*(__cdecl* StrdupFn)(const char*);
typedef LPVOID(WINAPI* HeapAllocFn)(HANDLE, DWORD, SIZE_T);
typedef LPVOID(WINAPI* HeapReAllocFn)(HANDLE, DWORD, LPVOID, SIZE_T);
typedef BSTR(WINAPI* SysAllocStringFn)(const OLECHAR*);
typedef BSTR(WINAPI* SysAllocStringLenFn)(const OLECHAR*, UINT);
MallocFn g_malloc;
CallocFn g_calloc;
ReallocFn g_realloc;
StrdupFn g_strdup;
HeapAllocFn g_heapAlloc;
HeapReAllocFn g_heapReAlloc;
SysAllocStringFn g_sysAllocString;
SysAllocStringLenFn g_sysAllocStringLen;

void* OutOfMemory() {
  errno = ENOMEM;
  return nullptr;
}

void* __cdecl FailingMalloc(size_t size) {
  return ThisCallFails() ? OutOfMemory() : g_malloc(size);
}
void* __cdecl FailingCalloc(size_t count, size_t size) {
  return ThisCallFails() ? OutOfMemory() : g_calloc(count, size);
}
// realloc to size 0 frees: not an allocation, so never failed. A failed
// realloc leaves the block as it was.
void* __cdecl FailingRealloc(void* block, size_t size) {
  return size != 0 && ThisCallFails() ? OutOfMemory() : g_realloc(block, size);
}
char* __cdecl FailingStrdup(const char* text) {
  return ThisCallFails() ? static_cast<char*>(OutOfMemory()) : g_strdup(text);
}
// A heap asked to generate exceptions raises instead of answering null.
LPVOID HeapOutOfMemory(DWORD flags) {
  if ((flags & HEAP_GENERATE_EXCEPTIONS) != 0) {
    RaiseException(STATUS_NO_MEMORY, 0, 0, nullptr);
  }
  return nullptr;
}
LPVOID WINAPI FailingHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size) {
  return ThisCallFails() ? HeapOutOfMemory(flags) : g_heapAlloc(heap, flags, size);
}
LPVOID WINAPI FailingHeapReAlloc(HANDLE heap, DWORD flags, LPVOID block, SIZE_T size) {
  return ThisCallFails() ? HeapOutOfMemory(flags) : g_heapReAlloc(heap, flags, block, size);
}
BSTR WINAPI FailingSysAllocString(const OLECHAR* text) {
  return ThisCallFails() ? nullptr : g_sysAllocString(text);
}
BSTR WINAPI FailingSysAllocStringLen(const OLECHAR* text, UINT length) {
  return ThisCallFails() ? nullptr : g_sysAllocStringLen(text, length);
}

}  // namespace

int InjectAllocationFailuresInto(HMODULE dll) {
  int redirected = 0;
  redirected += PatchImport(dll, "msvcrt.dll", "malloc", &FailingMalloc, &g_malloc);
  redirected += PatchImport(dll, "msvcrt.dll", "calloc", &FailingCalloc, &g_calloc);
  redirected += PatchImport(dll, "msvcrt.dll", "realloc", &FailingRealloc, &g_realloc);
  redirected += PatchImport(dll, "msvcrt.dll", "_strdup", &FailingStrdup, &g_strdup);
  redirected += PatchImport(dll, "kernel32.dll", "HeapAlloc", &FailingHeapAlloc, &g_heapAlloc);
  redirected += PatchImport(dll, "kernel32.dll", "HeapReAlloc", &FailingHeapReAlloc,
                            &g_heapReAlloc);
  redirected += PatchImport(dll, "oleaut32.dll", "SysAllocString", &FailingSysAllocString,
                            &g_sysAllocString);
  redirected += PatchImport(dll, "oleaut32.dll", "SysAllocStringLen", &FailingSysAllocStringLen,
                            &g_sysAllocStringLen);
  return redirected;
}

FailingAllocations::FailingAllocations(Which which, long nth) {
  InterlockedExchange(&g_calls, 0);
  InterlockedExchange(&g_failed, 0);
  InterlockedExchange(&g_nth, nth);
  InterlockedExchange(&g_which, which);
}

FailingAllocations::~FailingAllocations() {
  InterlockedExchange(&g_which, kDisarmed);
}

long FailingAllocations::Calls() const {
  return g_calls;
}
long FailingAllocations::Failed() const {
  return g_failed;
}
