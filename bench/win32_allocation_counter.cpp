#include "bench/win32_allocation_counter.h"

#include "tests/support/allocation_imports.h"

namespace {

uint64_t g_allocations = 0;

// Counts the allocation and lets it through.
bool Count() {
  ++g_allocations;
  return false;
}

}  // namespace

int CountAllocationsOf(HMODULE dll) {
  return RouteAllocationImports(dll, &Count);
}

uint64_t DllAllocationCount() {
  return g_allocations;
}
