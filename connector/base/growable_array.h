// GrowableArray<T>: a sequence of T in one block from the library's heap,
// which grows as items are added and keeps its room when they go, so that a
// container which takes one item as it lets another go allocates nothing once
// it has grown. Every operation that may need room answers an HRESULT:
// E_OUTOFMEMORY leaves the array exactly as it was.
//
// T's copy construction, move construction and move assignment must not
// fail (the library's items are plain records, pointers and IStringT values,
// whose copies share storage).
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "connector/base/boundary.h"
#include "connector/base/heap_memory.h"
#include "connector/base/platform.h"

template <class T>
class GrowableArray {
 public:
  GrowableArray() noexcept : m_items(nullptr), m_count(0), m_capacity(0) {}
  ~GrowableArray() {
    Clear();
    FreeMemory(m_items);
  }
  GrowableArray(const GrowableArray&) = delete;
  GrowableArray& operator=(const GrowableArray&) = delete;

  size_t Count() const noexcept { return m_count; }
  bool IsEmpty() const noexcept { return m_count == 0; }
  T& operator[](size_t position) noexcept { return m_items[position]; }
  const T& operator[](size_t position) const noexcept { return m_items[position]; }
  T* begin() noexcept { return m_items; }
  T* end() noexcept { return m_items + m_count; }
  const T* begin() const noexcept { return m_items; }
  const T* end() const noexcept { return m_items + m_count; }
  const T& Last() const noexcept { return m_items[m_count - 1]; }

  // Room for `capacity` items in all, without adding any.
  [[nodiscard]] HRESULT Reserve(size_t capacity) noexcept {
    return capacity <= m_capacity ? S_OK : MoveTo(capacity);
  }

  [[nodiscard]] HRESULT Append(const T& item) noexcept {
    if (m_count < m_capacity) {
      // The item may be one of this array's own: nothing moves.
      new (m_items + m_count) T(item);
      ++m_count;
      return S_OK;
    }
    return Insert(m_count, item);
  }

  // Appends copies of `count` items from outside the array.
  [[nodiscard]] HRESULT AppendAll(const T* items, size_t count) noexcept {
    if (count > static_cast<size_t>(-1) - m_count) {
      return E_OUTOFMEMORY;
    }
    OVC_RETURN_IF_FAILED(Reserve(m_count + count));
    T* const end = m_items + m_count;
    if (std::is_trivially_copyable<T>::value) {
      std::memcpy(static_cast<void*>(end), items, count * sizeof(T));
    } else {
      for (size_t at = 0; at < count; ++at) {
        new (end + at) T(items[at]);
      }
    }
    m_count += count;
    return S_OK;
  }

  // Puts `item` (a copy, or the value moved in) at `position` (0 to
  // Count()); later items move up by one. The item may be one of this
  // array's own.
  [[nodiscard]] HRESULT Insert(size_t position, T item) noexcept {
    T copy(std::move(item));
    if (m_count == m_capacity) {
      OVC_RETURN_IF_FAILED(Grow());
    }
    if (position == m_count) {
      new (m_items + m_count) T(std::move(copy));
    } else {
      new (m_items + m_count) T(std::move(m_items[m_count - 1]));
      for (size_t at = m_count - 1; at > position; --at) {
        m_items[at] = std::move(m_items[at - 1]);
      }
      m_items[position] = std::move(copy);
    }
    ++m_count;
    return S_OK;
  }

  // Takes the item at `position` out; later items move down by one.
  void Remove(size_t position) noexcept {
    for (size_t at = position; at + 1 < m_count; ++at) {
      m_items[at] = std::move(m_items[at + 1]);
    }
    m_items[--m_count].~T();
  }

  // Replaces the content with `count` copies of `item`, which may be one of
  // this array's own.
  [[nodiscard]] HRESULT Fill(size_t count, const T& item) noexcept {
    const T copy(item);
    // The room first, so that a failure leaves the content as it was.
    OVC_RETURN_IF_FAILED(Reserve(count));
    Clear();
    T* const items = m_items;
    for (size_t at = 0; at < count; ++at) {
      new (items + at) T(copy);
    }
    m_count = count;
    return S_OK;
  }

  // Takes every item out, keeping the room.
  void Clear() noexcept {
    while (m_count > 0) {
      m_items[--m_count].~T();
    }
  }

 private:
  [[nodiscard]] HRESULT Grow() noexcept {
    const size_t wanted = m_capacity < 4 ? 4 : m_capacity * 2;
    return wanted < m_capacity ? E_OUTOFMEMORY : MoveTo(wanted);
  }

  // Moves the items into a new block of room for `capacity` items.
  [[nodiscard]] HRESULT MoveTo(size_t capacity) noexcept {
    if (capacity > static_cast<size_t>(-1) / sizeof(T)) {
      return E_OUTOFMEMORY;
    }
    T* items = static_cast<T*>(AllocateMemory(capacity * sizeof(T)));
    if (items == nullptr) {
      return E_OUTOFMEMORY;
    }
    for (size_t at = 0; at < m_count; ++at) {
      new (items + at) T(std::move(m_items[at]));
      m_items[at].~T();
    }
    FreeMemory(m_items);
    m_items = items;
    m_capacity = capacity;
    return S_OK;
  }

  T* m_items;  // owned; room for m_capacity items, the first m_count of them made
  size_t m_count;
  size_t m_capacity;
};
