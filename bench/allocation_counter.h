// Counts the heap allocations of the whole benchmark program: the global
// operator new in all its forms is replaced, so that every allocation of the
// library, of its strings and of the platform layer's BSTRs is counted.
#pragma once

#include <cstdint>

// The number of allocations made so far.
uint64_t AllocationCount();
