#include "connector/text/same_name.h"

#include <cstring>

namespace {

bool IsAscii(const IStringT& text) noexcept {
  for (const char* at = text.GetString(); *at != '\0'; ++at) {
    if (static_cast<unsigned char>(*at) >= 0x80) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool SameNameInOtherStorage(const IStringT& left, const IStringT& right) noexcept {
  const char* leftText = left.GetString();
  const char* rightText = right.GetString();
  const int length = left.GetLength();
  if (length == right.GetLength() &&
      std::memcmp(leftText, rightText, static_cast<size_t>(length)) == 0) {
    return true;
  }
  if (IsAscii(left) && IsAscii(right)) {
    return false;
  }
  return left == right;
}
