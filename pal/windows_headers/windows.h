// <windows.h> of the native build: generated COM headers include it by this
// name; here the platform layer stands in for it.
#pragma once

#include "pal/pal.h"
