// The boundary between the host and the library. Every export and every
// interface method runs its body through one of these guards, so that no C++
// exception ever unwinds into the host's frames: the guard answers the
// method's own failure value instead.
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
