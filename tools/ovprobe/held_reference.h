// Held<T>: owns one counted reference to a COM object, or none. Put() lets
// go of the held reference and hands out the address for a call that fills
// it with a reference for the caller; Reset() lets go of it; destruction too.
#pragma once

template <class T>
class Held {
 public:
  Held() = default;
  ~Held() { Reset(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

  T** Put() {
    Reset();
    return &m_object;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  T* Get() const { return m_object; }
  T* operator->() const { return m_object; }
  explicit operator bool() const { return m_object != nullptr; }

  // Nulls the member first, so that nothing reached from Release sees a
  // pointer that no longer carries a reference.
  void Reset() {
    if (m_object != nullptr) {
      T* object = m_object;
      m_object = nullptr;
      object->Release();
    }
  }

 private:
  T* m_object = nullptr;  // counted: one reference, owned
};
