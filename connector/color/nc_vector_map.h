// NCVectorMap<K, V>: a map from keys to values that also remembers the order
// in which the keys were added, so that the oldest key is always at position
// 0. The colour table keeps its categories in two of these (category name to
// ColorMap*), and evicts its oldest cached category through position 0.
//
// The map owns copies of its keys but never what its values point to:
// removing a key, clearing or destroying the map leaves the values alone, and
// their owner frees each one before it removes its key.
//
// Allocation failures (std::bad_alloc, or the key type's own error) leave an
// operation as they come, and leave the map as it was.
#pragma once

#include <map>
#include <vector>

template <class K, class V>
class NCVectorMap {
 public:
  NCVectorMap() = default;
  virtual ~NCVectorMap() = default;

  NCVectorMap(const NCVectorMap&) = delete;
  NCVectorMap& operator=(const NCVectorMap&) = delete;

  // 1 when added; 0 when the key is already present, and the stored value
  // is kept.
  int Add(const K& key, const V& value) {
    if (m_index.find(key) != m_index.end()) {
      return 0;
    }
    m_keys.push_back(key);
    try {
      m_index.emplace(key, value);
    } catch (...) {
      m_keys.pop_back();  // both fields hold the same keys, or the map is broken
      throw;
    }
    return 1;
  }

  int Contains(const K& key) const { return m_index.find(key) != m_index.end() ? 1 : 0; }

  // The value stored for the key, or V() when the key is absent.
  V Find(const K& key) const {
    const typename std::map<K, V>::const_iterator found = m_index.find(key);
    return found != m_index.end() ? found->second : V();
  }

  // 1 when the key was present and is removed (later keys move down by one);
  // 0 when absent. The value is not freed.
  int Remove(const K& key) {
    const typename std::map<K, V>::iterator found = m_index.find(key);
    if (found == m_index.end()) {
      return 0;
    }
    const int position = IndexOf(key);
    m_index.erase(found);
    m_keys.erase(m_keys.begin() + position);
    return 1;
  }

  // Copies the key at `position` (0 is the oldest) into `key` and answers 1;
  // answers 0 and leaves `key` alone when there is no such position.
  int KeyAt(int position, K& key) const {
    if (position < 0 || position >= Count()) {
      return 0;
    }
    key = m_keys[static_cast<size_t>(position)];
    return 1;
  }

  // The position of the key, or -1.
  int IndexOf(const K& key) const {
    for (size_t i = 0; i < m_keys.size(); ++i) {
      if (m_keys[i] == key) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  int Count() const { return static_cast<int>(m_keys.size()); }

  // Forgets every key; the values are not freed.
  void Clear() {
    m_index.clear();
    m_keys.clear();
  }

 private:
  // Every key in the order it was added; position 0 is the oldest.
  std::vector<K> m_keys;
  // The same keys with their values, ordered by K's less-than.
  std::map<K, V> m_index;
};
