// Small helpers shared by the test programs of both builds.
#pragma once

#include <cstring>

#include "connector/base/platform.h"

// Wide text literals that both builds accept: WCHAR is wchar_t on Windows and
// char16_t in the native build.
#ifdef _WIN32
#define WIDE(text) L##text
#else
#define WIDE(text) u##text
#endif

// An out pointer is filled with this before a call, so a test sees whether
// the call wrote it.
inline void* Poison() {
  return reinterpret_cast<void*>(static_cast<uintptr_t>(0xdeadbeef));
}

// An object's reference count, read by adding a reference and releasing it.
inline ULONG RefCount(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// The 16 bytes of a GUID, for comparing identifiers in EXPECT_EQ.
inline bool SameBytes(const GUID& a, const GUID& b) {
  return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
