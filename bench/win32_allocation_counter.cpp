#include "bench/win32_allocation_counter.h"

#include <cstring>

namespace {

uint64_t g_allocations = 0;

typedef void*(__cdecl* MallocFn)(size_t);
typedef void*(__cdecl* CallocFn)(size_t, size_t);
typedef void*(__cdecl* ReallocFn)(void*, size_t);
typedef LPVOID(WINAPI* HeapAllocFn)(HANDLE, DWORD, SIZE_T);
typedef BSTR(WINAPI* SysAllocStringFn)(const OLECHAR*);
typedef BSTR(WINAPI* SysAllocStringLenFn)(const OLECHAR*, UINT);

MallocFn g_malloc;
CallocFn g_calloc;
ReallocFn g_realloc;
HeapAllocFn g_heapAlloc;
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
BSTR WINAPI CountedSysAllocString(const OLECHAR* text) {
  ++g_allocations;
  return g_sysAllocString(text);
}
BSTR WINAPI CountedSysAllocStringLen(const OLECHAR* text, UINT length) {
  ++g_allocations;
  return g_sysAllocStringLen(text, length);
}

// Replaces the import address table slot of `function` from `library` in
// `module` with `replacement`, keeping the original in `original`.
template <class Function>
bool Redirect(HMODULE module, const char* library, const char* function, Function replacement,
              Function* original) {
  BYTE* base = reinterpret_cast<BYTE*>(module);
  const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const IMAGE_NT_HEADERS* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) {
    return false;
  }
  for (const IMAGE_IMPORT_DESCRIPTOR* entry =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       entry->Name != 0; ++entry) {
    if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), library) != 0) {
      continue;
    }
    const DWORD namesAt = entry->OriginalFirstThunk != 0 ? entry->OriginalFirstThunk
                                                         : entry->FirstThunk;
    const IMAGE_THUNK_DATA* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + namesAt);
    IMAGE_THUNK_DATA* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
        continue;
      }
      const IMAGE_IMPORT_BY_NAME* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) {
        continue;
      }
      DWORD protection = 0;
      if (!VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE,
                          &protection)) {
        return false;
      }
      *original = reinterpret_cast<Function>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection, &protection);
      return true;
    }
  }
  return false;
}

}  // namespace

int CountAllocationsOf(HMODULE dll) {
  int redirected = 0;
  redirected += Redirect(dll, "msvcrt.dll", "malloc", &CountedMalloc, &g_malloc);
  redirected += Redirect(dll, "msvcrt.dll", "calloc", &CountedCalloc, &g_calloc);
  redirected += Redirect(dll, "msvcrt.dll", "realloc", &CountedRealloc, &g_realloc);
  redirected += Redirect(dll, "kernel32.dll", "HeapAlloc", &CountedHeapAlloc, &g_heapAlloc);
  redirected += Redirect(dll, "oleaut32.dll", "SysAllocString", &CountedSysAllocString,
                         &g_sysAllocString);
  redirected += Redirect(dll, "oleaut32.dll", "SysAllocStringLen", &CountedSysAllocStringLen,
                         &g_sysAllocStringLen);
  return redirected;
}

uint64_t DllAllocationCount() { return g_allocations; }
