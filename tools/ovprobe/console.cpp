/*
 * Sends UTF-8 text to standard output or error in the form the receiver can take. Each call
 * fetches the stream's handle afresh and lets GetConsoleMode tell a console from a pipe or file,
 * so no state is kept between calls. Write and WriteDocument share one writer and differ in the
 * bytes they hand it for a pipe or file. A missing handle or empty text makes both do nothing.
 */
#include "tools/ovprobe/console.h"

#include <windows.h>

#include "tools/ovprobe/text_conversion.h"

#ifndef ENABLE_VIRTUAL_TERMINAL_PROCESSING
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif

namespace {

HANDLE HandleOf(Stream stream) {
  return GetStdHandle(stream == Stream::kOut ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// GetStdHandle answers null when the process has no such stream and INVALID_HANDLE_VALUE when it
// fails, so both must be ruled out.
bool Usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return Usable(handle) && GetConsoleMode(handle, &mode) != 0;
}

// A console is given the text as wide text; a pipe or file the bytes.
void WriteTo(HANDLE handle, const std::string& utf8, const std::string& bytes) {
  DWORD written = 0;
  if (IsConsole(handle)) {
    const std::wstring wide = Utf8ToWide(utf8);
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
}

std::string WithWindowsLineEnds(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') {
      bytes += '\r';
    }
    bytes += c;
  }
  return bytes;
}

}  // namespace

bool IsTerminal(Stream stream) {
  return IsConsole(HandleOf(stream));
}

bool AllowColorSequences(Stream stream) {
  const HANDLE handle = HandleOf(stream);
  DWORD mode = 0;
  if (!Usable(handle) || GetConsoleMode(handle, &mode) == 0) {
    return true;
  }
  // The mode is changed only when the bit is still missing; the other mode bits are kept by or-ing
  // it in.
  return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
         SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void Write(Stream stream, const std::string& utf8) {
  const HANDLE handle = HandleOf(stream);
  if (Usable(handle) && !utf8.empty()) {
    // A console takes the wide text, so the converted bytes are left empty for it.
    WriteTo(handle, utf8, IsConsole(handle) ? std::string() : WithWindowsLineEnds(utf8));
  }
}

void WriteDocument(Stream stream, const std::string& utf8) {
  const HANDLE handle = HandleOf(stream);
  if (Usable(handle) && !utf8.empty()) {
    WriteTo(handle, utf8, utf8);
  }
}
