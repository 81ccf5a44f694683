// The COM runtime of the native build: object creation through the registry,
// as ole32 does it for an in-process server. The in-process server is the
// library linked into the test program, which names its class-object entry
// point through a test hook (test_hooks.h).
#pragma once

#include "pal/guid.h"
#include "pal/types.h"
#include "pal/unknown.h"

typedef IUnknown* LPUNKNOWN;

#define CO_E_DLLNOTFOUND MAKE_HRESULT_(0x800401F8u)
// An object was asked for from a thread of another apartment than its own.
#define RPC_E_WRONG_THREAD MAKE_HRESULT_(0x8001010Eu)

enum CLSCTX {
  CLSCTX_INPROC_SERVER = 0x1,
  CLSCTX_INPROC_HANDLER = 0x2,
  CLSCTX_LOCAL_SERVER = 0x4,
  CLSCTX_REMOTE_SERVER = 0x10,
};
#define CLSCTX_ALL \
  (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

// CoCreateInstance: creates an object of class `clsid` and answers its
// interface `iid` in *object (null on every failure). The class must be
// registered as an in-process server: a default value naming the server's
// file under HKEY_CLASSES_ROOT\CLSID\{...}\InProcServer32, and `context`
// must allow CLSCTX_INPROC_SERVER; otherwise REGDB_E_CLASSNOTREG. The
// server's DllGetClassObject is asked for its IClassFactory, whose
// CreateInstance(outer, iid, object) gives the result; the factory is
// released before returning. The server's own failures come back unchanged.
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid,
                         LPVOID* object);
