// The one rule for a text that comes from outside the library: a name a host
// passes to a method, or one in a table a host installed. Null is the empty
// text; a pointer value from 1 to 0xFFFF is not an address but the number of
// a string resource of the library's own module, which holds no string
// table, so it too is the empty text and is never read as memory; any other
// value points to the text. Every path that reads such a text, however fast,
// reads it through HostText.
#pragma once

#include <cstdint>

#include "connector/base/platform.h"

// Whether the pointer value stands for the empty text without being read:
// null, or a string resource's number.
inline bool IsEmptyByRule(const void* text) noexcept {
  return reinterpret_cast<uintptr_t>(text) <= 0xFFFF;
}

// The text a host's pointer stands for, as a pointer that may be read.
inline const char* HostText(const char* text) noexcept {
  return IsEmptyByRule(text) ? "" : text;
}

inline const WCHAR* HostText(const WCHAR* text) noexcept {
  static const WCHAR kEmpty[1] = {0};
  return IsEmptyByRule(text) ? kEmpty : text;
}
