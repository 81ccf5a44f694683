// Sets the calling thread's locale (and with it the code page of
// CP_THREAD_ACP) for one scope, and restores the old one after.
#pragma once

#include "connector/base/platform.h"

class ScopedThreadLocale {
 public:
  explicit ScopedThreadLocale(LANGID language)
      : m_saved(GetThreadLocale()),
        m_set(SetThreadLocale(MAKELCID(language, SORT_DEFAULT)) != FALSE) {}
  ~ScopedThreadLocale() { SetThreadLocale(m_saved); }
  ScopedThreadLocale(const ScopedThreadLocale&) = delete;
  ScopedThreadLocale& operator=(const ScopedThreadLocale&) = delete;

  bool Set() const { return m_set; }

 private:
  LCID m_saved;
  bool m_set;
};

inline LANGID Japanese() {
  return MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
}
inline LANGID English() {
  return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}
