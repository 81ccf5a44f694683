// Small helpers shared by the test programs of both builds.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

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

// QueryInterface's contract on one object: every identifier of `served`
// hands out the object itself with one more reference (given back here);
// every one of `refused` answers E_NOINTERFACE and nulls the out pointer;
// a null out pointer answers E_POINTER for both.
inline void ExpectInterfaces(IUnknown* object, std::initializer_list<const IID*> served,
                             std::initializer_list<const IID*> refused) {
  const ULONG count = RefCount(object);
  for (const IID* iid : served) {
    void* out = Poison();
    EXPECT_EQ(object->QueryInterface(*iid, &out), S_OK);
    EXPECT_EQ(out, static_cast<void*>(object));
    EXPECT_EQ(RefCount(object), count + 1) << "one reference for the caller";
    if (out == static_cast<void*>(object)) {
      object->Release();
    }
  }
  for (const IID* iid : refused) {
    void* out = Poison();
    EXPECT_EQ(object->QueryInterface(*iid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }
  // With no out pointer to fill, every identifier is refused alike.
  for (std::initializer_list<const IID*> iids : {served, refused}) {
    for (const IID* iid : iids) {
      EXPECT_EQ(object->QueryInterface(*iid, nullptr), E_POINTER);
    }
  }
  EXPECT_EQ(RefCount(object), count);
}
