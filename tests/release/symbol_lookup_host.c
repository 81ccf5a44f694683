/* A host that loads the package's stripped DLL and asks dbghelp, with only
 * the package's symbols folder on its search path, for the name at the
 * colour table's GetColor slot: a method no export names, so its name can
 * come only from the PDB. Prints what dbghelp answered; exits 0 when the
 * name is the method's and the module's symbols came from a PDB.
 *   symbol_lookup_host DLL SYMBOLS_FOLDER */
#include <windows.h>

#include <dbghelp.h>
#include <stdio.h>
#include <string.h>

#include <initguid.h>
#include <ovconnector/ovconnector.h>

typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);

/* The colour table of the DLL's class, without the registry: the DLL's class
 * factory registered with the COM runtime for this process (the master makes
 * its UI connector through the runtime), then the master, Connect, the UI
 * connector and its colour table. */
static IColorTable* ColorTableOf(HMODULE dll, IMasterUIConnector** master, DWORD* cookie) {
  GetClassObjectFn get_class_object =
      (GetClassObjectFn)(void (*)(void))GetProcAddress(dll, "DllGetClassObject");
  IUnknown* factory = NULL;
  IUIConnector* connector = NULL;
  IColorTable* table = NULL;
  if (get_class_object == NULL ||
      get_class_object(&CLSID_OVConnector, &IID_IClassFactory, (void**)&factory) != S_OK) {
    fprintf(stderr, "no class factory\n");
    return NULL;
  }
  if (CoRegisterClassObject(&CLSID_OVConnector, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                            cookie) != S_OK) {
    fprintf(stderr, "the class factory cannot be registered\n");
  } else if (CoCreateInstance(&CLSID_OVConnector, NULL, CLSCTX_INPROC_SERVER,
                              &IID_IMasterUIConnector, (void**)master) != S_OK) {
    fprintf(stderr, "no master\n");
  } else if ((*master)->lpVtbl->Connect(*master) == 0 ||
             (*master)->lpVtbl->GetUIConnector(*master, &connector) == 0 || connector == NULL) {
    fprintf(stderr, "the master gives no UI connector\n");
  } else {
    connector->lpVtbl->QueryInterface(connector, &IID_IColorTable, (void**)&table);
    connector->lpVtbl->Release(connector);
  }
  factory->lpVtbl->Release(factory);
  return table;
}

int main(int argc, char** argv) {
  HMODULE dll;
  IMasterUIConnector* master = NULL;
  IColorTable* table;
  DWORD cookie = 0;
  HANDLE process = GetCurrentProcess();
  DWORD64 address, displacement = 0;
  char buffer[sizeof(SYMBOL_INFO) + MAX_SYM_NAME];
  SYMBOL_INFO* symbol = (SYMBOL_INFO*)buffer;
  IMAGEHLP_MODULE64 module;
  int held;

  if (argc != 3) {
    fprintf(stderr, "usage: symbol_lookup_host DLL SYMBOLS_FOLDER\n");
    return 2;
  }
  dll = LoadLibraryA(argv[1]);
  if (dll == NULL) {
    fprintf(stderr, "cannot load %s (error %lu)\n", argv[1], GetLastError());
    return 2;
  }
  CoInitialize(NULL);
  table = ColorTableOf(dll, &master, &cookie);
  if (table == NULL) {
    fprintf(stderr, "no colour table from %s\n", argv[1]);
    return 2;
  }
  address = (DWORD64)(ULONG_PTR)table->lpVtbl->GetColor;

  SymSetOptions(SYMOPT_UNDNAME);
  /* The one module asked about is named to dbghelp, as a debugger does with
   * the modules of a dump, rather than every module of the process (Wine's
   * dbghelp faults on walking them all). */
  if (!SymInitialize(process, argv[2], FALSE) ||
      !SymLoadModuleEx(process, NULL, argv[1], NULL, (DWORD64)(ULONG_PTR)dll, 0, NULL, 0)) {
    fprintf(stderr, "dbghelp cannot load %s (error %lu)\n", argv[1], GetLastError());
    return 2;
  }
  memset(buffer, 0, sizeof buffer);
  symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
  symbol->MaxNameLen = MAX_SYM_NAME;
  memset(&module, 0, sizeof module);
  module.SizeOfStruct = sizeof module;
  held = SymFromAddr(process, address, &displacement, symbol) &&
         SymGetModuleInfo64(process, address, &module);
  if (held) {
    printf("name: %s+%lu\nmodule symbols: %s (type %d)\n", symbol->Name,
           (unsigned long)displacement, module.LoadedPdbName, (int)module.SymType);
    held = displacement == 0 && strstr(symbol->Name, "::GetColor") != NULL &&
           module.SymType == SymPdb;
  } else {
    printf("dbghelp knows no name at the GetColor slot (error %lu)\n", GetLastError());
  }
  SymCleanup(process);

  table->lpVtbl->Release(table);
  master->lpVtbl->Disconnect(master);
  master->lpVtbl->Release(master);
  CoRevokeClassObject(cookie);
  CoUninitialize();
  return held ? 0 : 1;
}
