#include "connector/text/same_name.h"

bool SameName(const IStringT& left, const IStringT& right) noexcept {
  const unsigned char* leftText = reinterpret_cast<const unsigned char*>(left.GetString());
  const unsigned char* rightText = reinterpret_cast<const unsigned char*>(right.GetString());
  unsigned char bits = 0;  // every byte read, or-ed: below 0x80 while all are ASCII
  for (; *leftText == *rightText; ++leftText, ++rightText) {
    if (*leftText == 0) {
      return true;
    }
    bits |= *leftText;
  }
  for (; *leftText != 0; ++leftText) {
    bits |= *leftText;
  }
  for (; *rightText != 0; ++rightText) {
    bits |= *rightText;
  }
  if (bits < 0x80) {
    return false;
  }
  return left == right;
}
