// CreateSibling: the road by which one of the library's objects gets another
// of the library's objects: through the COM runtime, which comes back into
// the library's own class factory, so that the factory alone decides whether
// a singleton is handed out again or made afresh.
#pragma once

#include "connector/base/platform.h"
#include "connector/com/owned_ref.h"

// The new object's interface `iid` with the caller's reference, or none when
// the runtime or the factory refuses (a refusal hands out no reference, so
// nothing written beside it is released).
template <class Interface>
OwnedRef<Interface> CreateSibling(REFCLSID clsid, REFIID iid) noexcept {
  Interface* created = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, reinterpret_cast<void**>(&created)))) {
    return OwnedRef<Interface>();
  }
  return OwnedRef<Interface>::Adopt(created);
}
