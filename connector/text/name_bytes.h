// OrderByBytes: the order of two names as the multibyte comparison (_mbscmp)
// gives it, whenever the bytes alone tell, so that the names a host uses
// (ASCII, as a rule) are compared without a call into the C runtime.
#pragma once

// What OrderByBytes answers when only the multibyte comparison can tell.
const int kBytesCannotTell = 2;

// -1, 0 or 1 as left is before, equal to or after right; kBytesCannotTell
// otherwise. The same bytes are always equal. Where two texts first differ,
// two ASCII bytes after ASCII text are two single-byte characters at the same
// place (no code page takes an ASCII byte for the first byte of a two-byte
// character), so their byte order is the names' order. A difference that
// involves any other byte is left to the multibyte comparison.
int OrderByBytes(const char* left, const char* right) noexcept;
