/*
 * Walks two NUL-terminated texts in step to their first difference, and orders them there only if
 * every byte read was ASCII.
 */
#include "connector/text/name_bytes.h"

int OrderByBytes(const char* left, const char* right) noexcept {
  const unsigned char* leftText = reinterpret_cast<const unsigned char*>(left);
  const unsigned char* rightText = reinterpret_cast<const unsigned char*>(right);
  if (leftText == rightText) {
    return 0;
  }
  unsigned char bits = 0;  // every byte read, or-ed: below 0x80 while all are ASCII
  for (; *leftText == *rightText; ++leftText, ++rightText) {
    if (*leftText == 0) {
      return 0;
    }
    bits |= *leftText;
  }
  // The loop leaves the differing bytes out of bits: "ab" against "a\xE9" gives 0x61 | 0x62 | 0xE9
  // = 0xEB.
  if ((bits | *leftText | *rightText) >= 0x80) {
    return kBytesCannotTell;
  }
  // A terminator counts as 0, so a prefix sorts first.
  return *leftText < *rightText ? -1 : 1;
}
