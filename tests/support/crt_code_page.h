// Sets the C runtime's multibyte code page (the one its multibyte functions
// read text in, for the whole process) for one scope, and restores the old
// one after.
#pragma once

#include "connector/base/platform.h"

#ifdef _WIN32
#include <mbctype.h>
#endif

class ScopedCrtCodePage {
 public:
  explicit ScopedCrtCodePage(int codePage)
      : m_saved(_getmbcp()), m_set(_setmbcp(codePage) == 0 && _getmbcp() == codePage) {}
  ~ScopedCrtCodePage() { _setmbcp(m_saved); }
  ScopedCrtCodePage(const ScopedCrtCodePage&) = delete;
  ScopedCrtCodePage& operator=(const ScopedCrtCodePage&) = delete;

  bool Set() const { return m_set; }

 private:
  int m_saved;
  bool m_set;
};
