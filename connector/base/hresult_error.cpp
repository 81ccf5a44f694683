/*
 * Throws the given HRESULT wrapped in an HResultError; control never returns to the caller.
 */
#include "connector/base/hresult_error.h"

void ThrowHResult(HRESULT result) {
  throw HResultError(result);
}
