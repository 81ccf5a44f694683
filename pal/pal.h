// The platform layer of the native build: the Windows functions and types
// that the library calls, and the few more that its tests call to set the
// scene or read a result back, with Windows' names, signatures and
// documented behaviour. The tests' own hooks are in test_hooks.h, which
// this header does not include.
#pragma once

#include "pal/types.h"
#include "pal/last_error.h"
#include "pal/guid.h"
#include "pal/unknown.h"
#include "pal/com_declarations.h"
#include "pal/interlocked.h"
#include "pal/module.h"
#include "pal/process.h"
#include "pal/heap.h"
#include "pal/thread.h"
#include "pal/bstr.h"
#include "pal/code_page.h"
#include "pal/mbstring.h"
#include "pal/registry.h"
#include "pal/com_runtime.h"
#include "pal/sys_color.h"
