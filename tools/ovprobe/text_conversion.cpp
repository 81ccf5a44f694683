/*
 * Converts text with UTF-16 as the middle form, so Shift-JIS reaches UTF-8 in two steps. The two
 * helpers each call the Windows function twice, first to measure and then to fill, and the public
 * functions choose the code page.
 */
#include "tools/ovprobe/text_conversion.h"

#include <windows.h>

namespace {

std::wstring ToWide(unsigned int codePage, const char* text, int length) {
  const int size = MultiByteToWideChar(codePage, 0, text, length, nullptr, 0);
  // A length of zero makes the call return 0, so empty text ends here as well as a failed
  // conversion.
  if (size <= 0) {
    return std::wstring();
  }
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(codePage, 0, text, length, &wide[0], size);
  return wide;
}

std::string FromWide(unsigned int codePage, const wchar_t* text, int length) {
  // The last two arguments stay null because the UTF-8 code page accepts nothing else there.
  const int size = WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) {
    return std::string();
  }
  std::string narrow(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, text, length, &narrow[0], size, nullptr, nullptr);
  return narrow;
}

}  // namespace

std::string ShiftJisToUtf8(const char* text) {
  if (text == nullptr || *text == '\0') {
    return std::string();
  }
  // With length -1 both calls count the terminating zero; it is dropped here.
  std::wstring wide = ToWide(kLibraryCodePage, text, -1);
  if (!wide.empty()) {
    wide.pop_back();
  }
  return WideToUtf8(wide);
}

std::string WideToShiftJis(const std::wstring& text) {
  return FromWide(kLibraryCodePage, text.data(), static_cast<int>(text.size()));
}

std::string WideToUtf8(const std::wstring& text) {
  return FromWide(CP_UTF8, text.data(), static_cast<int>(text.size()));
}

std::wstring Utf8ToWide(const std::string& text) {
  return ToWide(CP_UTF8, text.data(), static_cast<int>(text.size()));
}
