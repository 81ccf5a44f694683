/*
 * Rethrows the exception being handled to map it to an HRESULT, so call it only inside a catch
 * block.
 */
#include "connector/base/boundary.h"

#include <new>

#include "connector/base/hresult_error.h"

HRESULT CurrentExceptionResult() noexcept {
  try {
    throw;
  } catch (const HResultError& error) {
    return error.Result();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}
