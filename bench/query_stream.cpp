/*
 * Builds the slots of a query stream, each owning its BSTR, and switches the thread locale for as
 * long as a stream is asked.
 */
#include "bench/query_stream.h"

#include <algorithm>

WideName Wide(const std::string& text) {
  WideName wide(text.begin(), text.end());
  wide.push_back(0);
  return wide;
}

std::vector<WideName> WideNames(const std::vector<std::string>& texts) {
  std::vector<WideName> wide;
  for (const std::string& text : texts) {
    wide.push_back(Wide(text));
  }
  return wide;
}

// With categories A, B and indices 1, 2, 3 the slots are (A,1), (B,2), (A,3). Neither list may be
// empty while the other has entries, since the modulo would divide by zero.
QueryStream::QueryStream(const std::vector<WideName>& categories,
                         const std::vector<int32_t>& indices) {
  const size_t slots = std::max(categories.size(), indices.size());
  for (size_t slot = 0; slot < slots; ++slot) {
    m_categories.push_back(SysAllocString(categories[slot % categories.size()].data()));
    m_indices.push_back(static_cast<NCAColorIndex>(indices[slot % indices.size()]));
  }
}

QueryStream::~QueryStream() {
  for (BSTR category : m_categories) {
    SysFreeString(category);
  }
}

// The old locale is read before the new one is set, so the destructor can put it back.
StreamLocale::StreamLocale(const QueryStream& stream) : m_before(GetThreadLocale()) {
  if (stream.locale != 0) {
    SetThreadLocale(stream.locale);
  }
}

StreamLocale::~StreamLocale() {
  SetThreadLocale(m_before);
}
