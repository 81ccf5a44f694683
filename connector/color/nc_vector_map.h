// NCVectorMap<K, V>: a map from keys to values that also remembers the order
// in which the keys were added, so that the oldest key is always at position
// 0. The colour table keeps its categories in two of these (see CategoryMap),
// and evicts its oldest cached category through position 0.
//
// The map owns copies of its keys but never what its values point to:
// removing a key, clearing or destroying the map leaves the values alone.
//
// Each key is held once, in the order of addition; the index orders the
// keys by their positions there, with their values. A key taken from the
// front moves no key through a search, and a key added or taken copies or
// drops a name once, not twice. Both fields are arrays, so the map keeps its
// storage when keys go: a cache that takes one key as it lets another go
// allocates nothing once it has grown.
//
// An operation that needs room answers E_OUTOFMEMORY when there is none and
// leaves the map as it was.
#pragma once

#include <cstddef>
#include <utility>

#include "connector/base/growable_array.h"
#include "connector/base/heap_memory.h"
#include "connector/base/platform.h"

template <class K, class V>
class NCVectorMap : public HeapObject {
 public:
  NCVectorMap() noexcept = default;
  virtual ~NCVectorMap() = default;

  NCVectorMap(const NCVectorMap&) = delete;
  NCVectorMap& operator=(const NCVectorMap&) = delete;

  // S_OK when added; S_FALSE when the key is already present, and the
  // stored value is kept.
  [[nodiscard]] HRESULT Add(const K& key, const V& value) noexcept {
    const size_t at = LowerBound(key);
    if (at < m_index.Count() && !(key < KeyOf(m_index[at]))) {
      return S_FALSE;
    }
    // Both fields get their room first, so that no failure leaves a key in
    // one and not the other.
    HRESULT result = m_keys.Reserve(m_keys.Count() + 1);
    if (SUCCEEDED(result)) {
      result = m_index.Insert(at, Entry{m_keys.Count(), value});
    }
    if (FAILED(result)) {
      return result;
    }
    // Cannot fail: the room was reserved above.
    static_cast<void>(m_keys.Append(key));
    return S_OK;
  }

  // The value stored for the key, or V() when the key is absent.
  V Find(const K& key) const noexcept {
    const size_t found = Lookup(key);
    return found != kNone ? m_index[found].value : V();
  }

  // Removes the key at `position` (0 is the oldest), moving it into *key and
  // giving its value in *value (the value is not freed; later keys move down
  // by one); 0 when there is no such position, and neither is written. No copy of the key is made,
  // and the keys are not compared.
  int RemoveAt(int position, K* key, V* value) noexcept {
    if (position < 0 || position >= Count()) {
      return 0;
    }
    const size_t at = static_cast<size_t>(position);
    *key = std::move(m_keys[at]);
    *value = TakeOut(at);
    return 1;
  }

  // Copies the key at `position` (0 is the oldest) into `key` and answers 1;
  // answers 0 and leaves `key` alone when there is no such position.
  int KeyAt(int position, K& key) const noexcept {
    if (position < 0 || position >= Count()) {
      return 0;
    }
    key = m_keys[static_cast<size_t>(position)];
    return 1;
  }

  int Count() const noexcept { return static_cast<int>(m_keys.Count()); }

  // Forgets every key; the values are not freed, and the storage is kept.
  void Clear() noexcept {
    m_index.Clear();
    m_keys.Clear();
  }

 private:
  // A key, by its position in m_keys, with its value.
  struct Entry {
    size_t position;
    V value;
  };
  static constexpr size_t kNone = static_cast<size_t>(-1);

  const K& KeyOf(const Entry& entry) const noexcept { return m_keys[entry.position]; }

  // The position of the first entry whose key is not less than `key`.
  size_t LowerBound(const K& key) const noexcept {
    size_t low = 0;
    size_t high = m_index.Count();
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      if (KeyOf(m_index[middle]) < key) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low;
  }
  // The position of the key's entry, or kNone.
  size_t Lookup(const K& key) const noexcept {
    const size_t found = LowerBound(key);
    return found < m_index.Count() && !(key < KeyOf(m_index[found])) ? found : kNone;
  }
  // Takes the key at `position` out of both fields, answering its value (a
  // key moved out first leaves an empty value to drop); the later keys move
  // down by one. One pass over the index finds the key's entry and renumbers
  // the keys after it, comparing no key.
  V TakeOut(size_t position) noexcept {
    size_t taken = 0;
    for (size_t at = 0; at < m_index.Count(); ++at) {
      const size_t keyPosition = m_index[at].position;
      if (keyPosition == position) {
        taken = at;
      } else if (keyPosition > position) {
        m_index[at].position = keyPosition - 1;
      }
    }
    const V value = m_index[taken].value;
    m_index.Remove(taken);
    m_keys.Remove(position);
    return value;
  }

  // Every key in the order it was added; position 0 is the oldest.
  GrowableArray<K> m_keys;
  // The keys by position in m_keys, with their values, ordered by K's
  // less-than.
  GrowableArray<Entry> m_index;
};
