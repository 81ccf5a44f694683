// A stream of colour queries as a painting host makes them: a round of
// (category, index) slots asked again and again, each slot with a BSTR of its
// own, as a host that makes a new one per call would pass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connector/color/color_records.h"

typedef std::vector<WCHAR> WideName;  // with its NUL

// ASCII text as a wide name.
WideName Wide(const std::string& text);
std::vector<WideName> WideNames(const std::vector<std::string>& texts);

class QueryStream {
 public:
  // One slot per category, or per index when there are more indices; the
  // shorter list is repeated.
  QueryStream(const std::vector<WideName>& categories, const std::vector<int32_t>& indices);
  ~QueryStream();
  QueryStream(const QueryStream&) = delete;
  QueryStream& operator=(const QueryStream&) = delete;

  size_t Slots() const { return m_categories.size(); }
  BSTR Category(size_t slot) const { return m_categories[slot]; }
  NCAColorIndex Index(size_t slot) const { return m_indices[slot]; }

  // Whether the stream's queries are answered (false: every one answers 0).
  bool answered = true;
  // The thread locale the stream is asked under; 0: as it is.
  LCID locale = 0;

  // `count` queries of `source`, from the first slot on, round after round;
  // answers the sum of the results and colours.
  template <class Source>
  uint32_t Ask(Source* source, long count) const {
    uint32_t sum = 0;
    size_t slot = 0;
    for (long i = 0; i < count; ++i) {
      COLORREF color = 0;
      sum += static_cast<uint32_t>(source->GetColor(m_categories[slot], m_indices[slot], &color));
      sum += color;
      if (++slot == m_categories.size()) {
        slot = 0;
      }
    }
    return sum;
  }

 private:
  std::vector<BSTR> m_categories;  // owned: freed by the destructor
  std::vector<NCAColorIndex> m_indices;
};

// The stream's thread locale while it lives, then the one before.
class StreamLocale {
 public:
  explicit StreamLocale(const QueryStream& stream);
  ~StreamLocale();
  StreamLocale(const StreamLocale&) = delete;
  StreamLocale& operator=(const StreamLocale&) = delete;

 private:
  LCID m_before;
};
