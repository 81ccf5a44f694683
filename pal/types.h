// Fixed-width Windows types, result codes and calling-convention macros for
// the native build. Widths follow Windows, of either bitness: DWORD, LONG and
// HRESULT are 32 bits, WCHAR is 16 bits.
#pragma once

#include <cstddef>
#include <cstdint>

// A 32-bit integer, not C++ bool, so results are compared with 0 rather than with TRUE.
typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int32_t HRESULT;
typedef DWORD COLORREF;
// char16_t rather than wchar_t, which is 32 bits wide on most non-Windows systems; u"" literals
// therefore have this type.
typedef char16_t WCHAR;
typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;
typedef char CHAR;
typedef const CHAR* LPCSTR;
typedef CHAR* LPSTR;
typedef const WCHAR* LPCWSTR;
typedef WCHAR* LPWSTR;
typedef void* LPVOID;
typedef const BYTE* LPCBYTE;

#define TRUE 1
#define FALSE 0

#define WINAPI
#define STDMETHODCALLTYPE
#define STDAPICALLTYPE
#define STDAPI extern "C" HRESULT

// The step through uint32_t keeps the bit pattern, so a code with the top bit set becomes a
// negative HRESULT: 0x80004005 turns into -2147467259.
#define MAKE_HRESULT_(v) static_cast<HRESULT>(static_cast<uint32_t>(v))
#define S_OK MAKE_HRESULT_(0x00000000u)
#define S_FALSE MAKE_HRESULT_(0x00000001u)
#define E_NOTIMPL MAKE_HRESULT_(0x80004001u)
#define E_NOINTERFACE MAKE_HRESULT_(0x80004002u)
#define E_POINTER MAKE_HRESULT_(0x80004003u)
#define E_FAIL MAKE_HRESULT_(0x80004005u)
#define E_UNEXPECTED MAKE_HRESULT_(0x8000FFFFu)
#define E_OUTOFMEMORY MAKE_HRESULT_(0x8007000Eu)
#define E_INVALIDARG MAKE_HRESULT_(0x80070057u)
#define CLASS_E_NOAGGREGATION MAKE_HRESULT_(0x80040110u)
#define CLASS_E_CLASSNOTAVAILABLE MAKE_HRESULT_(0x80040111u)
#define REGDB_E_CLASSNOTREG MAKE_HRESULT_(0x80040154u)
#define SELFREG_E_CLASS MAKE_HRESULT_(0x80040201u)

// Only the sign counts, so S_FALSE (1) succeeds just as S_OK does; code that must tell them apart
// compares the value itself.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// A struct of its own makes the handle a distinct pointer type, so the compiler rejects an HKEY
// passed as an HINSTANCE.
struct HINSTANCE__ {
  int unused;
};
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
