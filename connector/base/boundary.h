// The boundary between the host and the library: no C++ exception ever
// unwinds into the host's frames.
//
// The rule: an export or interface method whose body can throw (it allocates,
// copies text, or calls something that may throw) runs that body through one
// of these guards, which answers the method's own failure value instead. A
// body that cannot throw (a getter or setter, AddRef and Release, a
// QueryInterface that only compares identifiers, a call that answers an error
// code) has no guard and is marked noexcept, so that an exception that
// slipped in later would stop the process at once rather than unwind into the
// host; only the exports, whose types the platform's headers fix, cannot
// carry the mark. The guard takes the whole body, spelled one way:
//
//   return GuardHResult([&]() -> HRESULT { ... });
//   return GuardValue<Result>(failure, [&] { ... });
//   GuardVoid([&] { ... });
#pragma once

#include <utility>

#include "connector/base/platform.h"

// The HRESULT that the exception being handled stands for: the carried result
// of an HResultError, E_OUTOFMEMORY for an allocation failure, E_FAIL for
// anything else. Call only from inside a catch handler.
HRESULT CurrentExceptionResult() noexcept;

// For methods that answer an HRESULT (IUnknown, IClassFactory, the exports).
template <class Body>
HRESULT GuardHResult(Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return CurrentExceptionResult();
  }
}

// For methods that answer a plain value: `failure` when the body throws.
template <class Result, class Body>
Result GuardValue(Result failure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return failure;
  }
}

// For methods that answer nothing.
template <class Body>
void GuardVoid(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
  }
}
