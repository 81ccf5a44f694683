/* Reads a type library file without registering it, as a scripting host or
 * an interop generator does, and prints what it describes:
 *   typelib_reader.exe FILE.tlb
 * one line per interface method, "INTERFACE SLOT NAME ARGUMENTS" (the slot
 * counted from 1 with IUnknown's three methods first, as a vtable has
 * them), then "coclass NAME {CLSID} INTERFACE..." for each class, and
 * "registered" when loading it wrote the library into the registry, which
 * REGKIND_NONE must not. Exit 1 when the file does not load. */
#define COBJMACROS
#include <windows.h>
#include <oleauto.h>

#include <stdio.h>

static void PrintName(ITypeInfo* info, MEMBERID member) {
  BSTR name = NULL;
  if (SUCCEEDED(ITypeInfo_GetDocumentation(info, member, &name, NULL, NULL, NULL)) &&
      name != NULL) {
    printf("%ls", name);
    SysFreeString(name);
  } else {
    printf("?");
  }
}

static void PrintInterface(ITypeInfo* info, const TYPEATTR* attributes) {
  WORD i;
  for (i = 0; i < attributes->cFuncs; i++) {
    FUNCDESC* function = NULL;
    if (FAILED(ITypeInfo_GetFuncDesc(info, i, &function))) {
      printf("? function %u unreadable\n", i);
      continue;
    }
    PrintName(info, MEMBERID_NIL);
    printf(" %d ", (int)(function->oVft / (SHORT)sizeof(void*)) + 1);
    PrintName(info, function->memid);
    printf(" %d\n", function->cParams);
    ITypeInfo_ReleaseFuncDesc(info, function);
  }
}

static void PrintClass(ITypeInfo* info, const TYPEATTR* attributes) {
  WCHAR clsid[40];
  WORD i;
  StringFromGUID2(&attributes->guid, clsid, 40);
  printf("coclass ");
  PrintName(info, MEMBERID_NIL);
  printf(" %ls", clsid);
  for (i = 0; i < attributes->cImplTypes; i++) {
    HREFTYPE reference;
    ITypeInfo* implemented = NULL;
    if (SUCCEEDED(ITypeInfo_GetRefTypeOfImplType(info, i, &reference)) &&
        SUCCEEDED(ITypeInfo_GetRefTypeInfo(info, reference, &implemented))) {
      printf(" ");
      PrintName(implemented, MEMBERID_NIL);
      ITypeInfo_Release(implemented);
    }
  }
  printf("\n");
}

int wmain(int argc, wchar_t** argv) {
  ITypeLib* library = NULL;
  TLIBATTR* libraryAttributes = NULL;
  UINT i;
  HRESULT hr;
  if (argc != 2) {
    fprintf(stderr, "usage: typelib_reader FILE.tlb\n");
    return 2;
  }
  hr = LoadTypeLibEx(argv[1], REGKIND_NONE, &library);
  if (FAILED(hr)) {
    printf("LoadTypeLibEx answered 0x%08lX\n", (unsigned long)hr);
    return 1;
  }
  for (i = 0; i < ITypeLib_GetTypeInfoCount(library); i++) {
    ITypeInfo* info = NULL;
    TYPEATTR* attributes = NULL;
    if (FAILED(ITypeLib_GetTypeInfo(library, i, &info))) {
      continue;
    }
    if (SUCCEEDED(ITypeInfo_GetTypeAttr(info, &attributes))) {
      if (attributes->typekind == TKIND_INTERFACE) {
        PrintInterface(info, attributes);
      } else if (attributes->typekind == TKIND_COCLASS) {
        PrintClass(info, attributes);
      }
      ITypeInfo_ReleaseTypeAttr(info, attributes);
    }
    ITypeInfo_Release(info);
  }
  if (SUCCEEDED(ITypeLib_GetLibAttr(library, &libraryAttributes))) {
    WCHAR libid[40];
    WCHAR key[64];
    HKEY opened;
    StringFromGUID2(&libraryAttributes->guid, libid, 40);
    swprintf(key, 64, L"TypeLib\\%ls", libid);
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) == ERROR_SUCCESS) {
      printf("registered\n");
      RegCloseKey(opened);
    }
    ITypeLib_ReleaseTLibAttr(library, libraryAttributes);
  }
  ITypeLib_Release(library);
  return 0;
}
