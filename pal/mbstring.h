// The C runtime's multibyte comparison. The native build has no multibyte
// code page of its own, so this compares bytes, which gives the same equality
// for well-formed text.
#pragma once

// _mbscmp: negative, 0 or positive as the first text sorts before, equal to
// or after the second, comparing unsigned bytes up to the first difference
// or the NUL.
int _mbscmp(const unsigned char* left, const unsigned char* right);
