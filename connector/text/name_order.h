// How two names compare: the equality and the order of IStringT.
//
// Names are bytes in some ANSI code page, not always the one the C runtime
// reads text in: a host's category arrives in the thread's code page, and a
// host's table may hold names made anywhere. So two names are equal exactly
// when their bytes are, whatever any code page makes of them. They are
// ordered as the C runtime's multibyte comparison orders well-formed text:
// character by character in its current multibyte code page, a two-byte
// character counting as its first byte times 256 plus its second. A first
// byte that the terminator follows is a character of its own: nothing past
// the terminator is ever read, and different names never compare equal.
#pragma once

// Negative, 0 or positive as `left` sorts before, equals or sorts after
// `right`; 0 exactly when the bytes are the same. Both are NUL-terminated.
int CompareNames(const char* left, const char* right) noexcept;

// Whether two NUL-terminated names are the same bytes. Compared here rather
// than by the C runtime's strcmp: names are short, and a call into the
// runtime's DLL costs more than the comparison.
inline bool SameName(const char* left, const char* right) noexcept {
  for (;; ++left, ++right) {
    if (*left != *right) {
      return false;
    }
    if (*left == '\0') {
      return true;
    }
  }
}
