// UniqueHandle: sole ownership of one handle of the platform, closed by its
// close function when the owner lets go of it, on every path. Move-only: two
// owners of one handle would close it twice.
//
// The verbs say what happens to the handle:
//   get()      lends it; the owner keeps it.
//   reset(h)   closes the one held, then holds h (none by default).
//   release()  gives it up to the caller, who then closes it; none held after.
//   put()      closes the one held, then hands out the empty slot's address
//              for a call that writes a new handle into it.
#pragma once

#include <utility>

template <class Handle, void (*Close)(Handle) noexcept, Handle Invalid = Handle()>
class UniqueHandle {
 public:
  UniqueHandle() noexcept : m_handle(Invalid) {}
  explicit UniqueHandle(Handle handle) noexcept : m_handle(handle) {}
  ~UniqueHandle() { reset(); }

  UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      reset(other.release());
    }
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const noexcept { return m_handle; }
  explicit operator bool() const noexcept { return m_handle != Invalid; }

  // The slot is emptied before the old handle is closed, so that nothing
  // reached from the close finds a handle that is already going.
  void reset(Handle handle = Invalid) noexcept {
    const Handle old = m_handle;
    m_handle = handle;
    if (old != Invalid) {
      Close(old);
    }
  }

  Handle release() noexcept {
    const Handle handle = m_handle;
    m_handle = Invalid;
    return handle;
  }

  Handle* put() noexcept {
    reset();
    return &m_handle;
  }

 private:
  Handle m_handle;  // owned unless Invalid
};
