// BSTRs as a host makes them, owned by the test that asks for one.
#pragma once

#include <string>

#include "connector/base/platform.h"
#include "connector/com/handles.h"

// A BSTR of ASCII text, each byte widened; null stays null.
inline UniqueBstr MakeBstr(const char* text) {
  if (text == nullptr) {
    return UniqueBstr();
  }
  const std::basic_string<WCHAR> wide(text, text + std::char_traits<char>::length(text));
  return UniqueBstr::Adopt(SysAllocString(wide.c_str()));
}

// A BSTR of wide text; null stays null.
inline UniqueBstr MakeBstr(const WCHAR* text) {
  return UniqueBstr::Adopt(SysAllocString(text));
}
