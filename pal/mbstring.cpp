/*
 * Keeps one atomic code page for the whole process, which _setmbcp changes and the lead-byte test
 * consults on each call.
 */
#include "pal/mbstring.h"

#include <atomic>

namespace {
std::atomic<int> s_codePage(1252);
}  // namespace

int _setmbcp(int codePage) {
  if (codePage != 932 && codePage != 1252 && codePage != _MB_CP_SBCS) {
    return -1;
  }
  s_codePage = codePage;
  return 0;
}

int _getmbcp() {
  return s_codePage;
}

int _ismbblead(unsigned int c) {
  if (s_codePage != 932) {
    return 0;
  }
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 1 : 0;
}
