// Code-page conversion between UTF-16 and narrow text, and the thread locale
// that chooses the thread's ANSI code page. Failures are reported through the
// thread's last-error value (last_error.h).
#pragma once

#include "pal/last_error.h"
#include "pal/types.h"

typedef DWORD LCID;
typedef WORD LANGID;
typedef BOOL* LPBOOL;

#define CP_ACP 0
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define LANG_JAPANESE 0x11
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01
#define SORT_DEFAULT 0x0

#define MAKELANGID(primary, sub) \
  static_cast<WORD>((static_cast<WORD>(sub) << 10) | static_cast<WORD>(primary))
#define PRIMARYLANGID(langid) static_cast<WORD>(static_cast<WORD>(langid) & 0x3FF)
#define MAKELCID(langid, sort) \
  static_cast<DWORD>((static_cast<DWORD>(static_cast<WORD>(sort)) << 16) | \
                     static_cast<DWORD>(static_cast<WORD>(langid)))
#define LANGIDFROMLCID(lcid) static_cast<WORD>(lcid)

// GetThreadLocale: the calling thread's locale; a new thread starts with the
// user default (English, United States).
LCID GetThreadLocale();
// SetThreadLocale: sets the calling thread's locale, which chooses the code
// page that CP_THREAD_ACP names (Japanese: 932, every other language here:
// 1252). FALSE with ERROR_INVALID_PARAMETER for a locale without a language.
BOOL SetThreadLocale(LCID locale);

// WideCharToMultiByte: converts wideLength UTF-16 units (-1: up to and
// including the NUL) to the code page (CP_ACP: the system's 1252,
// CP_THREAD_ACP: the thread's, 932, 1252, CP_UTF8). With narrowSize 0 it
// answers the bytes needed; otherwise the bytes written, or 0 with
// ERROR_INSUFFICIENT_BUFFER when they do not fit. Characters the code page
// lacks become its default character ('?', or *defaultChar) and set
// *usedDefault; CP_UTF8 takes neither (ERROR_INVALID_PARAMETER) and writes
// U+FFFD for a lone surrogate. Only flags 0 is known (else
// ERROR_INVALID_FLAGS). 0 with ERROR_INVALID_PARAMETER for null text, a
// length of 0, a negative size or an unknown code page; 0 with
// ERROR_OUTOFMEMORY when this layer's own working memory runs out.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideText, int wideLength,
                        LPSTR narrowText, int narrowSize, LPCSTR defaultChar,
                        LPBOOL usedDefault);
// MultiByteToWideChar: the reverse, narrowLength bytes (-1: up to and
// including the NUL) to UTF-16; with wideSize 0 it answers the units needed.
// A byte sequence the code page does not define becomes the code page's
// default Unicode character (U+30FB for 932, U+FFFD otherwise). Errors as for
// WideCharToMultiByte.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR narrowText, int narrowLength,
                        LPWSTR wideText, int wideSize);
