// The one platform header of the library: the Windows SDK headers on Windows,
// the platform layer elsewhere. Library code includes only this.
#pragma once

#ifdef _WIN32
#include <windows.h>
#include <ole2.h>
#include <olectl.h>
#else
#include "pal/pal.h"
#endif
