// <initguid.h> of the native build: from here on in this source file,
// DEFINE_GUID defines the identifier that it names instead of declaring it,
// so that exactly one source file defines each identifier.
#pragma once

#include "pal/pal.h"

#define INITGUID
#undef DEFINE_GUID
#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  extern "C" const GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}
