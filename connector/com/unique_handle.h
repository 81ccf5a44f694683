// UniqueHandle: sole ownership of one handle of the platform, closed by its
// close function when the owner lets go of it, on every path. Move-only: two
// owners of one handle would close it twice.
//
// The verbs are OwnedRef's, and say what happens to the handle:
//   Adopt(h)  makes an owner of h, which the owner then closes.
//   Get()     lends it; the owner keeps it.
//   Reset()   closes the one held; none held after.
//   Detach()  gives it up to the caller, who then closes it; none held after.
//   Put()     closes the one held, then hands out the empty slot's address
//             for a call that writes a new handle into it.
// Another handle is taken over by assigning an adopted one, which closes the
// one held first.
#pragma once

template <class Handle, void (*Close)(Handle) noexcept, Handle Invalid = Handle()>
class UniqueHandle {
 public:
  UniqueHandle() noexcept : m_handle(Invalid) {}
  static UniqueHandle Adopt(Handle handle) noexcept { return UniqueHandle(handle); }
  ~UniqueHandle() { Reset(); }

  UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.Detach()) {}
  // The slot takes the new handle before the old one is closed, so that
  // nothing reached from the close finds a handle that is already going.
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      const Handle old = m_handle;
      m_handle = other.Detach();
      CloseIfHeld(old);
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle Get() const noexcept { return m_handle; }
  explicit operator bool() const noexcept { return m_handle != Invalid; }

  // The slot is emptied before the handle is closed, for the same reason.
  void Reset() noexcept { CloseIfHeld(Detach()); }

  [[nodiscard]] Handle Detach() noexcept {
    const Handle handle = m_handle;
    m_handle = Invalid;
    return handle;
  }

  Handle* Put() noexcept {
    Reset();
    return &m_handle;
  }

 private:
  explicit UniqueHandle(Handle handle) noexcept : m_handle(handle) {}

  static void CloseIfHeld(Handle handle) noexcept {
    if (handle != Invalid) {
      Close(handle);
    }
  }

  Handle m_handle;  // owned unless Invalid
};
