// OwnedRef: one counted reference to a COM object, or none, owned by a scope
// or a member and given back when the owner lets go of it, on every path out.
// Move-only.
//
// The verbs say what happens to the count:
//   Adopt(p)  makes an owner of a reference the caller holds, adding none:
//             the caller's reference becomes the owner's.
//   Get()     lends the object; no reference added.
//   Reset()   releases the held reference; none held after.
//   Detach()  hands the reference to the caller, who then owns it.
//   Put()     releases the held reference, then hands out the empty slot's
//             address for a call that writes a referenced object into it.
// No constructor takes a raw pointer: taking one in without an AddRef is
// always said, by Adopt.
#pragma once

template <class Interface>
class OwnedRef {
 public:
  OwnedRef() noexcept : m_object(nullptr) {}
  static OwnedRef Adopt(Interface* object) noexcept { return OwnedRef(object); }
  ~OwnedRef() { Reset(); }

  OwnedRef(OwnedRef&& other) noexcept : m_object(other.Detach()) {}
  OwnedRef& operator=(OwnedRef&& other) noexcept {
    if (this != &other) {
      Interface* object = other.Detach();
      Reset();
      m_object = object;
    }
    return *this;
  }
  OwnedRef(const OwnedRef&) = delete;
  OwnedRef& operator=(const OwnedRef&) = delete;

  Interface* Get() const noexcept { return m_object; }
  Interface* operator->() const noexcept { return m_object; }
  explicit operator bool() const noexcept { return m_object != nullptr; }

  // The member is nulled before the release, so that nothing reached from the
  // object's destruction sees a pointer that no longer carries a reference.
  void Reset() noexcept {
    if (m_object != nullptr) {
      Interface* object = m_object;
      m_object = nullptr;
      object->Release();
    }
  }

  [[nodiscard]] Interface* Detach() noexcept {
    Interface* object = m_object;
    m_object = nullptr;
    return object;
  }

  Interface** Put() noexcept {
    Reset();
    return &m_object;
  }
  // Put for the calls that take the slot as void** (QueryInterface,
  // CoCreateInstance).
  void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

 private:
  explicit OwnedRef(Interface* object) noexcept : m_object(object) {}

  Interface* m_object;  // owns one reference while non-null
};
