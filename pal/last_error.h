// The calling thread's last-error value, and the system error codes that the
// layer's functions answer or leave there.
#pragma once

#include "pal/types.h"

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MORE_DATA 234L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_KEY_DELETED 1018L

// GetLastError: the calling thread's last-error value; 0 on a new thread.
DWORD GetLastError();
// SetLastError: sets the calling thread's last-error value.
void SetLastError(DWORD error);
