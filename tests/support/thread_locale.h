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

// Whether this process runs under Wine on an emulated ARM64 processor, where
// some of SetThreadLocale's roads overwrite register x18, which holds the
// thread's environment block, so that the process dies at its next use: a
// fault of the emulation (a twenty-line program shows it), not of the
// library. The tests that meet it skip themselves there, and there alone.
inline bool UnderEmulatedArm64Wine() {
#if defined(_WIN32) && defined(__aarch64__)
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
#else
  return false;
#endif
}
#define SKIP_WHERE_SET_THREAD_LOCALE_BREAKS_THE_THREAD() \
  if (UnderEmulatedArm64Wine()) \
  GTEST_SKIP() << "SetThreadLocale overwrites register x18 (the thread's environment block) " \
                  "under Wine on an emulated ARM64 processor"

inline LANGID Japanese() {
  return MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
}
inline LANGID English() {
  return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}
