#include "connector/text/name_order.h"

#include "connector/base/platform.h"

#ifdef _WIN32
#include <mbctype.h>
#endif

namespace {

// No code page takes an ASCII byte for the first byte of a two-byte
// character, so the names a host uses (ASCII, as a rule) are compared without
// a call into the C runtime.
bool LeadsCharacter(unsigned char byte) noexcept {
  return byte >= 0x80 && _ismbblead(byte) != 0;
}

// The character that starts at `text`: a lead byte with its second byte, or
// one byte. A lead byte at the end of the text stands alone.
unsigned CharacterAt(const unsigned char* text) noexcept {
  if (LeadsCharacter(text[0]) && text[1] != 0) {
    return (static_cast<unsigned>(text[0]) << 8) | text[1];
  }
  return text[0];
}

}  // namespace

int CompareNames(const char* leftText, const char* rightText) noexcept {
  const unsigned char* left = reinterpret_cast<const unsigned char*>(leftText);
  const unsigned char* right = reinterpret_cast<const unsigned char*>(rightText);
  // Both texts are walked one character at a time; until they differ, their
  // bytes and so their characters' boundaries are the same.
  size_t at = 0;
  while (left[at] == right[at]) {
    if (left[at] == 0) {
      return 0;
    }
    // The second byte is read only where the first is no terminator, and so
    // is at most the terminator itself.
    if (LeadsCharacter(left[at]) && left[at + 1] != 0) {
      if (left[at + 1] != right[at + 1]) {
        break;
      }
      at += 2;
    } else {
      at += 1;
    }
  }
  // The first character that differs; never equal, as its bytes differ.
  return CharacterAt(left + at) < CharacterAt(right + at) ? -1 : 1;
}
