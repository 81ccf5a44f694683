// Interlocked increment and decrement of a 32-bit value.
#pragma once

#include "pal/types.h"

// InterlockedIncrement: atomically adds 1 to *addend; returns the new value.
LONG InterlockedIncrement(LONG volatile* addend);
// InterlockedDecrement: atomically subtracts 1 from *addend; returns the new value.
LONG InterlockedDecrement(LONG volatile* addend);
