// Owned: the sole owner of one object made with `new` (a HeapObject), or of
// none; the object is deleted when the owner lets go of it, on every path.
// Move-only: two owners would delete it twice.
//
// The verbs say what happens to the object:
//   Owned(p)   takes p over.
//   Get()      lends it; the owner keeps it.
//   Reset(p)   deletes the one held, then holds p (none by default).
//   Detach()   gives it up to the caller, who then owns it; none held after.
#pragma once

template <class Object>
class Owned {
 public:
  Owned() noexcept : m_object(nullptr) {}
  explicit Owned(Object* object) noexcept : m_object(object) {}
  ~Owned() { Reset(); }

  Owned(Owned&& other) noexcept : m_object(other.Detach()) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      Reset(other.Detach());
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  Object* Get() const noexcept { return m_object; }
  Object* operator->() const noexcept { return m_object; }
  Object& operator*() const noexcept { return *m_object; }
  explicit operator bool() const noexcept { return m_object != nullptr; }
  bool operator==(decltype(nullptr)) const noexcept { return m_object == nullptr; }
  bool operator!=(decltype(nullptr)) const noexcept { return m_object != nullptr; }

  // The slot is emptied before the old object is deleted, so that nothing
  // reached from its destruction finds an object that is already going.
  void Reset(Object* object = nullptr) noexcept {
    Object* old = m_object;
    m_object = object;
    delete old;
  }

  [[nodiscard]] Object* Detach() noexcept {
    Object* object = m_object;
    m_object = nullptr;
    return object;
  }

 private:
  Object* m_object;  // owned while non-null
};
