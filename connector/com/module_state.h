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
// owning: storing an object here adds no reference. Set by the class factory
// once the object's first QueryInterface succeeded; cleared by the object's
// last Release, after it has been destroyed.
extern COVMasterUIConnector* g_pMasterUIConnector;
extern COVUIConnector* g_pUIConnector;
extern COVUIProperty* g_pAppUIProperty;

// The library's own loaded image, known from load on and never changed.
HINSTANCE ModuleInstance() noexcept;
