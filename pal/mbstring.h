// The C runtime's multibyte code page: the one that its multibyte functions
// read text in, set for the whole process and independent of any thread's
// ANSI code page. Natively two kinds are known: Japanese (932) and the
// single-byte code pages, in which no byte leads a character.
#pragma once

#define _MB_CP_SBCS 0

// _setmbcp: makes `codePage` the C runtime's multibyte code page: 932, 1252
// or _MB_CP_SBCS. Answers 0, or -1 for a code page it does not know, which
// changes nothing. The program starts with 1252, the system's ANSI code page.
int _setmbcp(int codePage);

// _getmbcp: the C runtime's multibyte code page; 0 for _MB_CP_SBCS.
int _getmbcp();

// _ismbblead: non-zero when the byte `c` is the first of a two-byte character
// in the C runtime's multibyte code page (932: 0x81-0x9F and 0xE0-0xFC).
int _ismbblead(unsigned int c);
