// Checks made while an allocation failure is armed. A failing check reports
// through GoogleTest, which allocates; the report is made with allocation
// failure suspended, so that it neither takes the failure meant for the code
// under test nor fails itself.
#pragma once

#ifndef _WIN32

#include <gtest/gtest.h>

#include "connector/base/guids.h"
#include "connector/module/exports.h"
#include "ovconnector/ovconnector.h"
#include "tests/support/allocation_hooks.h"
#include "tests/support/com_test_support.h"
#include "tests/support/test_bstr.h"

namespace reliability {

// Reports `what` (and the value got) unless `ok`. Nothing is built unless
// it fails: the message's own allocations must not take the armed failure.
inline void Check(bool ok, const char* what, long got = 0) {
  if (!ok) {
    AllocationFailureSuspended suspended;
    ADD_FAILURE() << what << ": got " << got;
  }
}

// A host's BSTR, made and freed outside the count: the host's own memory is
// not the library's to fail.
inline void FreeHostBstr(BSTR text) noexcept {
  const AllocationFailureSuspended suspended;
  SysFreeString(text);
}
using HostBstr = UniqueHandle<BSTR, FreeHostBstr>;
inline HostBstr MakeHostBstr(const char* text) {
  const AllocationFailureSuspended suspended;
  return HostBstr::Adopt(MakeBstr(text).Detach());
}

// Not a colour (the top byte of a COLORREF is 0): a query that fails must
// leave it in place.
const COLORREF kPoison = 0xDEADBEEF;

// One query under allocation failure: 0 with the colour untouched, or 1 with
// the right colour. `want` is kPoison for a query that has no answer. Returns
// whether the query answered.
inline bool CheckQuery(IColorTable* table, const char* category, int index, COLORREF want) {
  const HostBstr name = MakeHostBstr(category);
  COLORREF got = kPoison;
  const int result = table->GetColor(name.Get(), static_cast<NCAColorIndex>(index), &got);
  const bool ok = result == 0 ? got == kPoison : result == 1 && got == want;
  if (!ok) {
    AllocationFailureSuspended suspended;
    ADD_FAILURE() << "GetColor(" << (category ? category : "null") << ", " << index << "): got "
                  << result << " with colour " << std::hex << got << ", want 0 with the colour "
                  << "untouched or 1 with " << want;
  }
  return result == 1;
}

// A colour table made through a class factory with allocation failure
// suspended, as set-up for a scenario; null only if that failed.
inline IColorTable* MakeTableUnfailed() {
  AllocationFailureSuspended suspended;
  IClassFactory* factory = nullptr;
  if (DllGetClassObject(CLSID_OVConnector, IID_IClassFactory, reinterpret_cast<void**>(&factory)) !=
      S_OK) {
    return nullptr;
  }
  void* table = nullptr;
  factory->CreateInstance(nullptr, IID_IColorTable, &table);
  factory->Release();
  return static_cast<IColorTable*>(table);
}

}  // namespace reliability

#endif  // _WIN32
