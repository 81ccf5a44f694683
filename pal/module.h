// The library's own module in the native build. There the library is linked
// into the test program, so "the module" is a fixed stand-in whose address
// plays the part of the loaded image.
#pragma once

#include "pal/types.h"

struct IMAGE_DOS_HEADER {
  WORD e_magic;
};

// The linker-provided header of the current image, as on Windows.
extern "C" IMAGE_DOS_HEADER __ImageBase;

// DisableThreadLibraryCalls: turns off thread notifications for a module.
// Nothing sends them natively; answers TRUE.
BOOL DisableThreadLibraryCalls(HMODULE module);
