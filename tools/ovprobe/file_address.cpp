#include "tools/ovprobe/file_address.h"

#include <windows.h>

#include <cstdio>

#include "tools/ovprobe/text_conversion.h"

namespace {

bool KeptAsIs(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

// Wine's own export: the Unix file name of a Windows path, in memory of the
// process heap that the caller frees.
typedef char*(CDECL* UnixFileNameFn)(const wchar_t*);

}  // namespace

std::string FileAddress(const std::string& fullPath) {
  std::string path = fullPath;
  for (char& c : path) {
    if (c == '\\') {
      c = '/';
    }
  }
  const bool drive = path.size() >= 2 && path[1] == ':';
  std::string out = drive ? "file:///" + path.substr(0, 2) : "file://";
  for (std::size_t i = drive ? 2 : 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (KeptAsIs(c)) {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the terminator; a two-byte UTF-8 letter such
      // as C3 A9 becomes %C3%A9.
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

std::string BrowserAddress(const std::wstring& fullPath) {
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const UnixFileNameFn unixFileName =
      kernel == nullptr ? nullptr
                        : reinterpret_cast<UnixFileNameFn>(reinterpret_cast<void (*)()>(
                              GetProcAddress(kernel, "wine_get_unix_file_name")));
  if (unixFileName != nullptr) {
    char* unixPath = unixFileName(fullPath.c_str());
    if (unixPath != nullptr) {
      const std::string address = FileAddress(unixPath);
      HeapFree(GetProcessHeap(), 0, unixPath);
      return address;
    }
  }
  return FileAddress(WideToUtf8(fullPath));
}
