// The fuzz bytes as a stream of small decisions. Past the end every read
// answers 0, so every input is a complete program for the targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size), m_pos(0) {}

  bool Done() const { return m_pos >= m_size; }

  uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

  // A number in [0, bound).
  unsigned Below(unsigned bound) { return bound == 0 ? 0 : Byte() % bound; }

  int32_t Int32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      value = (value << 8) | Byte();
    }
    return static_cast<int32_t>(value);
  }

  // Printable ASCII text of up to maxLength characters: names from here mean
  // the same bytes in every ANSI code page.
  std::string Text(unsigned maxLength) {
    const unsigned length = Below(maxLength + 1);
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
      text.push_back(static_cast<char>(' ' + Below(95)));
    }
    return text;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos;
};
