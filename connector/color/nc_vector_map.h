// NCVectorMap<K, V>: a map from keys to values that also remembers the order
// in which the keys were added, so that the oldest key is always at position
// 0. The colour table keeps its categories in two of these (see CategoryMap),
// and evicts its oldest cached category through position 0.
//
// The map owns copies of its keys but never what its values point to:
// removing a key, clearing or destroying the map leaves the values alone.
//
// Both fields are arrays, so the map keeps its storage when keys go: a cache
// that takes one key as it lets another go allocates nothing once it has
// grown. ReleaseStorage gives the storage back.
//
// Allocation failures (std::bad_alloc, or the key type's own error) leave an
// operation as they come, and leave the map as it was.
#pragma once

#include <algorithm>
#include <utility>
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
    const typename Index::iterator at = LowerBound(m_index.begin(), m_index.end(), key);
    if (at != m_index.end() && !(key < at->first)) {
      return 0;
    }
    m_keys.push_back(key);
    try {
      m_index.insert(at, Pair(key, value));
    } catch (...) {
      m_keys.pop_back();  // both fields hold the same keys, or the map is broken
      throw;
    }
    return 1;
  }

  int Contains(const K& key) const { return Lookup(key) != m_index.end() ? 1 : 0; }

  // The value stored for the key, or V() when the key is absent.
  V Find(const K& key) const {
    const typename Index::const_iterator found = Lookup(key);
    return found != m_index.end() ? found->second : V();
  }

  // 1 when the key was present and is removed (later keys move down by one);
  // 0 when absent. The value is not freed.
  int Remove(const K& key) {
    const typename Index::const_iterator found = Lookup(key);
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

  // Forgets every key; the values are not freed, and the storage is kept.
  void Clear() {
    m_index.clear();
    m_keys.clear();
  }

  // Gives the storage back once the map is empty; nothing otherwise.
  void ReleaseStorage() {
    if (m_keys.empty()) {
      std::vector<K>().swap(m_keys);
      Index().swap(m_index);
    }
  }

 private:
  typedef std::pair<K, V> Pair;
  // Ascending by K's less-than, each key once.
  typedef std::vector<Pair> Index;

  // The first entry whose key is not less than `key`.
  template <class Iterator>
  static Iterator LowerBound(Iterator begin, Iterator end, const K& key) {
    return std::lower_bound(begin, end, key,
                            [](const Pair& entry, const K& wanted) { return entry.first < wanted; });
  }
  typename Index::const_iterator Lookup(const K& key) const {
    const typename Index::const_iterator found = LowerBound(m_index.begin(), m_index.end(), key);
    return found != m_index.end() && !(key < found->first) ? found : m_index.end();
  }

  // Every key in the order it was added; position 0 is the oldest.
  std::vector<K> m_keys;
  // The same keys with their values, ordered by K's less-than.
  Index m_index;
};
