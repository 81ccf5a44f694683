// The exception by which the library's own types report a failure: it
// carries the HRESULT that says what went wrong (E_OUTOFMEMORY, E_FAIL, ...).
// It never leaves the library: every host-facing method stops it at its
// boundary (see boundary.h).
#pragma once

#include "connector/base/platform.h"

class HResultError {
 public:
  explicit HResultError(HRESULT result) noexcept : m_result(result) {}
  HRESULT Result() const noexcept { return m_result; }

 private:
  HRESULT m_result;
};

[[noreturn]] void ThrowHResult(HRESULT result);
