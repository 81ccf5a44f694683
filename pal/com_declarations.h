// The macros in which COM interface headers generated from IDL are written
// (MIDL_INTERFACE, DEFINE_GUID and their kin), for the native build. On
// Windows the SDK's own headers supply them.
#pragma once

#include "pal/guid.h"

#define interface struct
#define MIDL_INTERFACE(uuid) struct
#define DECLSPEC_UUID(uuid)
#define BEGIN_INTERFACE
#define END_INTERFACE
#define CONST_VTBL const
#define FORCEINLINE inline

// DEFINE_GUID declares the identifier; a source file that includes
// <initguid.h> first defines it there instead (see windows_headers/initguid.h).
#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) extern "C" const GUID name
