// The boundary between the host and the library, and how failure reaches it.
//
// Nothing in the library throws, and the library links no exception
// runtime: it is compiled without exceptions. Failure travels as a value.
//
// - Inside, every operation that can fail answers an HRESULT: S_OK, S_FALSE
//   for an answer of "no" or "none" that is not a failure (a name that is not
//   there, a key already present), and a failure code for what went wrong:
//   E_OUTOFMEMORY when the heap has no room (AllocateMemory answered null, a
//   `new` answered null), E_FAIL when a name that must be compared is null.
//   A result that an operation gives besides goes through an out pointer. The
//   caller looks at every HRESULT it is given and hands a failure on upwards,
//   unchanged, at once: every such operation is [[nodiscard]], so the
//   compiler sees to it, and a deliberate ignore is a cast to void with its
//   reason beside it; an operation that fails leaves what it was changing
//   as it was, unless its comment says what stays.
// - An export or interface method is where a failure ends: it answers its own
//   failure value (its HRESULT, passed on as it came, for IUnknown,
//   IClassFactory and the exports; 0, null or -1 for the host interfaces, as
//   each method says) and leaves its object usable.
// - Every interface method and every export is noexcept, where the
//   platform's declaration allows it: the exports keep the platform headers'
//   own declarations, which carry no noexcept.
#pragma once

#include "connector/base/platform.h"

// Hands a failure on to the caller: the one way an operation answers the
// failure of a step it took.
#define OVC_RETURN_IF_FAILED(expression) \
  do { \
    const HRESULT ovcResult_ = (expression); \
    if (FAILED(ovcResult_)) return ovcResult_; \
  } while (false)
