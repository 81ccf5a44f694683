// DllMain and the class-object exports.
#include "connector/base/guids.h"
#include "connector/com/module_state.h"
#include "connector/module/class_factory.h"
#include "connector/module/exports.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  // Runs under the loader lock: nothing but turning thread notifications off.
  // Detach touches none of the library's objects: a host that still holds one
  // keeps it as it is.
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) {
    return E_POINTER;
  }
  *ppv = nullptr;
  // The interface is tested before the class: a wrong interface wins.
  if (!SameGuid(riid, IID_IUnknown) && !SameGuid(riid, IID_IClassFactory)) {
    return E_NOINTERFACE;
  }
  if (!SameGuid(rclsid, CLSID_OVConnector)) {
    return E_FAIL;
  }
  // A new factory for every call; each counts in the module lock count
  // until its own last Release.
  ClassFactory* factory = new CFOVConnector();
  if (factory == nullptr) {
    return E_OUTOFMEMORY;
  }
  factory->AddRef();
  *ppv = static_cast<IClassFactory*>(factory);
  return S_OK;
}

STDAPI DllCanUnloadNow(void) {
  // Nothing outlives the last object but constant data and a lock that needs
  // no freeing, so the library may go as soon as nothing is held.
  return ModuleLockCount() == 0 ? S_OK : S_FALSE;
}
