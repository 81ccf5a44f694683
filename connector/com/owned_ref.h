// OwnedRef: one counted reference to a COM object, held by a scope and given
// back when the scope ends, on every path out of it, exceptions included.
#pragma once

template <class Interface>
class OwnedRef {
 public:
  // Attaches: takes over a reference the caller already holds, adding none.
  explicit OwnedRef(Interface* object) noexcept : m_object(object) {}
  ~OwnedRef() {
    if (m_object != nullptr) {
      m_object->Release();
    }
  }
  OwnedRef(const OwnedRef&) = delete;
  OwnedRef& operator=(const OwnedRef&) = delete;

  Interface* Get() const noexcept { return m_object; }
  Interface* operator->() const noexcept { return m_object; }

  // Detaches: hands the reference to the caller, who then owns it.
  Interface* Detach() noexcept {
    Interface* object = m_object;
    m_object = nullptr;
    return object;
  }

 private:
  // Owns one reference while non-null.
  Interface* m_object;
};
