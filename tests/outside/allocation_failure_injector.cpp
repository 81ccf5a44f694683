/*
 * Decides for each redirected allocation call of a DLL whether it fails. ThisCallFails is handed
 * to RouteAllocationImports and reads globals that FailingAllocations sets when it is made and
 * disarms when it goes.
 */
#include "allocation_failure_injector.h"

#include "tests/support/allocation_imports.h"

namespace {

// kDisarmed, or the Which of the armed FailingAllocations.
const LONG kDisarmed = -1;
volatile LONG g_which = kDisarmed;
volatile LONG g_nth = 0;
volatile LONG g_calls = 0;
volatile LONG g_failed = 0;

// Counts one allocation call of the DLL and answers whether it fails.
bool ThisCallFails() {
  const LONG which = g_which;
  if (which == kDisarmed) {
    return false;
  }
  // The number comes from the increment itself, so two threads cannot both be the n-th call.
  // Counting starts at 1.
  const LONG call = InterlockedIncrement(&g_calls);
  const bool fails = which == FailingAllocations::kEvery ||
                     (which == FailingAllocations::kOnlyNth && call == g_nth);
  if (fails) {
    InterlockedIncrement(&g_failed);
  }
  return fails;
}

}  // namespace

int InjectAllocationFailuresInto(HMODULE dll) {
  return RouteAllocationImports(dll, &ThisCallFails);
}

FailingAllocations::FailingAllocations(Which which, long nth) {
  InterlockedExchange(&g_calls, 0);
  InterlockedExchange(&g_failed, 0);
  InterlockedExchange(&g_nth, nth);
  // Set last, so that the counters and n are ready before a call can see the injector armed.
  InterlockedExchange(&g_which, which);
}

FailingAllocations::~FailingAllocations() {
  InterlockedExchange(&g_which, kDisarmed);
}

long FailingAllocations::Calls() const {
  return g_calls;
}
long FailingAllocations::Failed() const {
  return g_failed;
}
