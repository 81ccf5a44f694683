// Counts the heap allocations of the whole program that links it: the global
// operator new in all its forms is replaced, so that every allocation of the
// library, of its strings and of the platform layer's BSTRs is counted. The
// benchmark and the colour tests link it, in both builds (on Windows the
// library is linked into the test program; BSTRs there are the system's and
// are not counted).
#pragma once

#include <cstdint>

// The number of allocations made so far.
uint64_t AllocationCount();
