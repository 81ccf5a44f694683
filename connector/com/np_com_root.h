// NPComRoot: the reference count of every host-facing object, tied to the
// module lock count. An object counts once in the module lock count from its
// first reference (0 to 1) to its last release (1 to 0).
#pragma once

#include "connector/base/guids.h"
#include "connector/base/heap_memory.h"
#include "connector/base/platform.h"
#include "connector/com/singleton_apartment.h"

// Objects are made with `new`, which answers null when the heap has no room
// (see HeapObject).
class NPComRoot : public HeapObject {
 public:
  NPComRoot() noexcept : m_cRef(0) {}
  virtual ~NPComRoot() = default;

  NPComRoot(const NPComRoot&) = delete;
  NPComRoot& operator=(const NPComRoot&) = delete;

  // Adds a reference; returns the new count.
  ULONG AddRef() noexcept;
  // Removes a reference; returns the new count. Never destroys: the object's
  // own Release does that (see ReleaseObject).
  ULONG Release() noexcept;

 private:
  // Plain, not atomic: each object is used by one thread at a time.
  LONG m_cRef;
};

// The common Release of the host-facing classes: drops one reference and, at
// zero, destroys the whole object through its virtual destructor; for a
// singleton it then clears the class's pointer and counts the singleton dead
// (the end of a singleton's life, told in module_state.h).
template <class Object>
ULONG ReleaseObject(Object* object, Object** liveSingleton) noexcept {
  const ULONG count = object->NPComRoot::Release();
  if (count == 0) {
    delete static_cast<NPComRoot*>(object);
    if (liveSingleton != nullptr) {
      *liveSingleton = nullptr;
      SingletonApartment::Died();
    }
  }
  return count;
}

// The common start of every QueryInterface: E_POINTER for a null out pointer;
// otherwise the out pointer is cleared and, for IUnknown or the object's own
// interface `own`, the object is handed out with a reference for the caller
// (S_OK). E_NOINTERFACE leaves the caller free to answer other interfaces.
template <class Interface>
[[nodiscard]] HRESULT QueryOwnInterface(Interface* self, REFIID own, REFIID riid,
                                        void** ppv) noexcept {
  if (ppv == nullptr) {
    return E_POINTER;
  }
  *ppv = nullptr;
  if (SameGuid(riid, IID_IUnknown) || SameGuid(riid, own)) {
    *ppv = self;
    self->AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}
