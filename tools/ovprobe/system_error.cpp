/*
 * Asks Windows for the message text, trims its ending, fills in the subject and appends the
 * number, or returns the number alone when no text is left.
 */
#include "tools/ovprobe/system_error.h"

#include "tools/ovprobe/text_conversion.h"

std::string SystemErrorText(DWORD error, const std::string& subject) {
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring text = length > 0 && message != nullptr ? std::wstring(message, length) : L"";
  // FormatMessageW allocated this buffer; after a failed lookup the pointer is still null, which
  // LocalFree accepts.
  LocalFree(message);
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.' ||
                           text.back() == L' ')) {
    text.pop_back();
  }
  const std::string number = "error " + std::to_string(error);
  if (text.empty()) {
    return number;
  }
  // The inserts were left in place: the one for the subject is filled here.
  std::string words = WideToUtf8(text);
  for (std::string::size_type at = words.find("%1"); at != std::string::npos;
       at = words.find("%1", at)) {
    words.replace(at, 2, subject);
    // Stepping past the inserted subject keeps a "%1" inside it from being replaced again, which
    // would never end.
    at += subject.size();
  }
  return words + " (" + number + ")";
}
