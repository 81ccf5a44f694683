// InlineNarrowText: the narrow text that a host's wide name converts to, held
// in room of its own instead of on the heap, for the names that a host passes
// to every colour query while it paints. Its bytes are exactly those that
// IStringT's conversion from the same wide text makes on the same thread.
#pragma once

#include "connector/base/platform.h"

class InlineNarrowText {
 public:
  // Room for a name and its NUL. Longer names are left to IStringT.
  static const int kCapacity = 64;

  // Converts the wide text up to its first NUL (null is the empty text).
  // ASCII text is narrowed character by character, because every Windows
  // ANSI code page maps ASCII to the same bytes; other text goes through
  // WideCharToMultiByte with the thread's ANSI code page, as IStringT does.
  explicit InlineNarrowText(const WCHAR* text) noexcept;
  InlineNarrowText(const InlineNarrowText&) = delete;
  InlineNarrowText& operator=(const InlineNarrowText&) = delete;

  // False when the text did not fit, or converted to nothing: the caller
  // converts it as IStringT does, which decides what such a text becomes.
  bool Holds() const noexcept { return m_length > 0; }
  // Bytes without the NUL; 0 when nothing is held.
  int GetLength() const noexcept { return m_length; }
  // NUL-terminated; meaningful only while Holds().
  const char* GetString() const noexcept { return m_text; }
  // Byte-for-byte equality with `length` bytes of text. Equal bytes always
  // compare equal under the multibyte comparison too.
  bool SameBytes(const char* text, int length) const noexcept {
    if (length != m_length) {
      return false;
    }
    for (int i = 0; i < length; ++i) {
      if (text[i] != m_text[i]) {
        return false;
      }
    }
    return true;
  }

 private:
  // The text is not ASCII: only the code page knows its bytes.
  void ConvertWithCodePage(const WCHAR* text) noexcept;

  int m_length;
  char m_text[kCapacity];
};

// Inline: a host passes the same short name to every query while it paints.
inline InlineNarrowText::InlineNarrowText(const WCHAR* text) noexcept : m_length(0) {
  m_text[0] = '\0';
  if (text == nullptr) {
    return;
  }
  for (int length = 0;; ++length) {
    const WCHAR unit = text[length];
    if (unit == 0) {
      m_text[length] = '\0';
      m_length = length;
      return;
    }
    if (unit >= 0x80) {
      ConvertWithCodePage(text);
      return;
    }
    if (length + 1 >= kCapacity) {
      return;  // does not fit; nothing is held
    }
    m_text[length] = static_cast<char>(unit);
  }
}
