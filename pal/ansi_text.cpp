/*
 * Converts in two passes with an explicit length: a first call without a buffer answers the size
 * needed, and a second fills a string of exactly that size.
 */
#include "pal/ansi_text.h"

#include "pal/code_page.h"

std::string AnsiFromWide(const std::u16string& wide) {
  // The conversion functions refuse a length of 0, so empty text is answered before they are
  // called.
  if (wide.empty()) {
    return std::string();
  }
  const int length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr,
                                       nullptr);
  std::string narrow(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_ACP, 0, wide.data(), length, &narrow[0], size, nullptr, nullptr);
  }
  return narrow;
}

std::u16string WideFromAnsi(const std::string& narrow) {
  if (narrow.empty()) {
    return std::u16string();
  }
  const int length = static_cast<int>(narrow.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, narrow.data(), length, nullptr, 0);
  std::u16string wide(static_cast<size_t>(size > 0 ? size : 0), u'\0');
  if (size > 0) {
    MultiByteToWideChar(CP_ACP, 0, narrow.data(), length, &wide[0], size);
  }
  return wide;
}
