// CreateSibling: the road by which one of the library's objects gets another
// of the library's objects: through the COM runtime, which comes back into
// the library's own class factory, so that the factory alone decides whether
// a singleton is handed out again or made afresh.
#pragma once

#include "connector/base/platform.h"
#include "connector/com/owned_ref.h"

// The new object's interface `iid`, holding the reference that the call
// gives the caller, or an empty owner when the runtime or the factory
// refuses. A refusal leaves the out pointer null (CoCreateInstance clears it,
// and the library's factory clears it first, as it does every out pointer)
// and hands out no reference, so nothing is released for it.
template <class Interface>
OwnedRef<Interface> CreateSibling(REFCLSID clsid, REFIID iid) noexcept {
  Interface* created = nullptr;
  if (FAILED(
          CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, reinterpret_cast<void**>(&created)))) {
    return OwnedRef<Interface>();
  }
  return OwnedRef<Interface>::Adopt(created);
}
