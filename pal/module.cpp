#include "pal/module.h"

IMAGE_DOS_HEADER __ImageBase = {0x5A4D};

BOOL DisableThreadLibraryCalls(HMODULE) {
  return TRUE;
}
