// The modules of the native build. There the library is linked into the test
// program, so "the library's module" is a fixed stand-in whose address plays
// the part of its loaded image, and the program has a stand-in of its own.
// Each has a file path, as a loaded image has; a test may rename the
// library's file.
#pragma once

#include "pal/types.h"

struct IMAGE_DOS_HEADER {
  WORD e_magic;
};

// The longest path the classic file functions take, terminating NUL included.
#define MAX_PATH 260

// The linker-provided header of the current image, as on Windows: here the
// library's stand-in.
extern "C" IMAGE_DOS_HEADER __ImageBase;

// DisableThreadLibraryCalls: turns off thread notifications for a module.
// Nothing sends them natively; answers TRUE.
BOOL DisableThreadLibraryCalls(HMODULE module);

// GetModuleFileNameW: copies the full path of the module's file (null: the
// program's) into `fileName`, at most `size` UTF-16 characters with the
// terminating NUL; the program's module is "C:\Program Files\Host\Host.exe".
// Answers the length copied without the NUL. When the path does not fit,
// copies size - 1 characters and a NUL and answers `size`. Answers 0 for a
// handle that is no loaded module.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
