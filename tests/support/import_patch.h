// Redirecting one loaded module's calls of an imported function: the slot of
// its import address table that the loader filled with the function's address
// is pointed at another function. Only that module's calls go there; the
// module's code and every other module are untouched. Windows programs only.
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <cstring>

// Points the import of `function` from `library` (the DLL's name as the
// import table spells it, compared without regard to case, as the loader
// compares it) in `module` at `replacement`, and answers the address that the
// slot held in `*original`. False when `module` does not import `function`
// from `library` by name: nothing is changed then.
inline bool PatchImportSlot(HMODULE module, const char* library, const char* function,
                            ULONG_PTR replacement, ULONG_PTR* original) {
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
    // The names stay in the lookup table; the address table beside it holds
    // what the loader bound them to.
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
      // The address table may sit in a read-only section once bound.
      DWORD protection = 0;
      if (!VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE,
                          &protection)) {
        return false;
      }
      *original = static_cast<ULONG_PTR>(slots->u1.Function);
      slots->u1.Function = replacement;
      VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection, &protection);
      return true;
    }
  }
  return false;
}

// The same for a function of a known type; `*original` is left alone when
// nothing was patched.
template <class Function>
bool PatchImport(HMODULE module, const char* library, const char* function, Function replacement,
                 Function* original) {
  ULONG_PTR was = 0;
  if (!PatchImportSlot(module, library, function, reinterpret_cast<ULONG_PTR>(replacement), &was)) {
    return false;
  }
  *original = reinterpret_cast<Function>(was);
  return true;
}

#endif  // _WIN32
