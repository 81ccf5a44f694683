#include "connector/text/same_name.h"

#include "connector/base/hresult_error.h"

namespace {

// 1 or 0 when the bytes decide; -1 when only the multibyte comparison can.
int SameByBytes(const char* left, const char* right) noexcept {
  const unsigned char* leftText = reinterpret_cast<const unsigned char*>(left);
  const unsigned char* rightText = reinterpret_cast<const unsigned char*>(right);
  unsigned char bits = 0;  // every byte read, or-ed: below 0x80 while all are ASCII
  for (; *leftText == *rightText; ++leftText, ++rightText) {
    if (*leftText == 0) {
      return 1;
    }
    bits |= *leftText;
  }
  // Two different ASCII bytes after ASCII text are two different characters
  // at the same place, whatever follows them.
  if (bits < 0x80 && *leftText < 0x80 && *rightText < 0x80) {
    return 0;
  }
  for (; *leftText != 0; ++leftText) {
    bits |= *leftText;
  }
  for (; *rightText != 0; ++rightText) {
    bits |= *rightText;
  }
  return bits < 0x80 ? 0 : -1;
}

}  // namespace

bool SameName(const IStringT& left, const IStringT& right) noexcept {
  const int same = SameByBytes(left.GetString(), right.GetString());
  return same >= 0 ? same == 1 : left == right;
}

bool SameName(const IStringT& left, const char* right) {
  if (right == nullptr) {
    ThrowHResult(E_FAIL);
  }
  const int same = SameByBytes(left.GetString(), right);
  return same >= 0 ? same == 1 : left == right;
}
