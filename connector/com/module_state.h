// Module-wide state shared by the objects of the library: the lock count that
// decides whether the library may be unloaded, the one live object of each
// singleton class, and the library's own instance handle.
#pragma once

#include "connector/base/platform.h"

class COVMasterUIConnector;
class COVUIConnector;
class COVUIProperty;

// The module lock count: host-facing objects and class factories holding at
// least one reference, plus LockServer locks not yet given back. Changed only
// by interlocked operations; it may go below zero through an unpaired
// LockServer(FALSE).
void LockModule() noexcept;
void UnlockModule() noexcept;
LONG ModuleLockCount() noexcept;

// The live object of each singleton class, or null when none lives. Not
// owning: storing an object here adds no reference.
//
// A singleton's life, from its first request to its last Release:
// - Made and handed out by the class factory (HandOutSingleton in
//   class_factory.cpp). While one lives, a request gets it with a new
//   reference; while none does, a request makes one, whose pointer is set
//   only once its first QueryInterface has succeeded (when that fails, the
//   new object is deleted unseen).
// - Kept to one apartment: the factory hands singletons out only on the
//   thread whose apartment they live in, and a new one counts as born there
//   (SingletonApartment, in singleton_apartment.h, says which thread that is).
// - Let go by its own last Release (ReleaseObject in np_com_root.h): the
//   object is destroyed first, then its pointer is cleared, without being
//   compared with the object, and it counts as dead; the next request makes
//   a fresh one.
extern COVMasterUIConnector* g_pMasterUIConnector;
extern COVUIConnector* g_pUIConnector;
extern COVUIProperty* g_pAppUIProperty;

// The library's own loaded image, known from load on and never changed.
HINSTANCE ModuleInstance() noexcept;
