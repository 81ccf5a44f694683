// The current process of the native build, as far as the library asks about
// it: whether it runs under WoW64 (a 32-bit program on 64-bit Windows). The
// native build is a program of the machine's own bitness, so it never does.
#pragma once

#include "pal/types.h"

typedef void* HANDLE;
typedef BOOL* PBOOL;

// GetCurrentProcess: the pseudo handle of the calling process, (HANDLE)-1,
// which needs no closing.
HANDLE GetCurrentProcess();

// IsWow64Process: stores in *wow64 whether `process` runs under WoW64 and
// answers TRUE; FALSE for a null out pointer or another process's handle.
BOOL IsWow64Process(HANDLE process, PBOOL wow64);
