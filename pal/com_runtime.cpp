/*
 * Creates COM objects through the one server entry point that PalSetInProcServer has stored.
 * CoCreateInstance first looks the class up in the registry, then asks the entry point for a class
 * factory and lets that factory make the object. Both steps of preparation are needed: a
 * registered class without an entry point answers CO_E_DLLNOTFOUND.
 */
#include "pal/com_runtime.h"

#include <cstdio>
#include <new>
#include <string>

#include "pal/registry_read.h"
#include "pal/test_hooks.h"

namespace {

PalGetClassObjectFn s_getClassObject = nullptr;

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", as the registry spells a class.
std::string ClassKeyName(REFCLSID clsid) {
  // Holds 32 hexadecimal digits, 4 hyphens, 2 braces and the NUL: 39 characters.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(clsid.Data1), clsid.Data2, clsid.Data3, clsid.Data4[0],
                clsid.Data4[1], clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5],
                clsid.Data4[6], clsid.Data4[7]);
  return text;
}

}  // namespace

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid,
                         LPVOID* object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  *object = nullptr;
  // The runtime's own memory running out is a failed creation, as in ole32,
  // never an exception.
  try {
    std::string server;
    const std::string key = "CLSID\\" + ClassKeyName(clsid) + "\\InProcServer32";
    // The null value name reads the key's default value; an empty one counts as not registered.
    if ((context & CLSCTX_INPROC_SERVER) == 0 ||
        !PalRegistryReadString(key.c_str(), nullptr, &server) || server.empty()) {
      return REGDB_E_CLASSNOTREG;
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (s_getClassObject == nullptr) {
    return CO_E_DLLNOTFOUND;
  }
  IClassFactory* factory = nullptr;
  HRESULT result = s_getClassObject(clsid, IID_IClassFactory, reinterpret_cast<LPVOID*>(&factory));
  if (FAILED(result)) {
    return result;
  }
  result = factory->CreateInstance(outer, iid, object);
  factory->Release();
  return result;
}

void PalSetInProcServer(PalGetClassObjectFn getClassObject) {
  s_getClassObject = getClassObject;
}
