// Counts the heap allocations of the whole program that links it: the
// global operator new is replaced, and every other form of it ends there, so
// that every allocation of the library, of its strings and of the platform
// layer's BSTRs is counted. The colour tests and the native benchmark link
// it. (On Windows, BSTRs are the system's and are not counted.)
#pragma once

#include <cstdint>

// The number of allocations made so far.
uint64_t AllocationCount();
