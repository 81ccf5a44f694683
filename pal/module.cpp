#include "pal/module.h"

#include <cstring>
#include <string>

#include "pal/code_page.h"
#include "pal/test_hooks.h"

IMAGE_DOS_HEADER __ImageBase = {0x5A4D};

namespace {

IMAGE_DOS_HEADER s_programImage = {0x5A4D};

const char kDefaultLibraryPath[] = "C:\\Program Files\\Ledgra\\OVConnector.dll";
const char kProgramPath[] = "C:\\Program Files\\Host\\Host.exe";

// The library's path in both forms. Made when the program starts or a test
// renames the file, not at a lookup, so that the lookup itself never
// allocates.
struct LibraryPaths {
  std::string ansi;
  std::u16string wide;
};

LibraryPaths AsciiPaths(const char* path) {
  LibraryPaths paths;
  paths.ansi = path;
  paths.wide.assign(paths.ansi.begin(), paths.ansi.end());
  return paths;
}

LibraryPaths s_libraryPaths = AsciiPaths(kDefaultLibraryPath);
const std::u16string s_programWidePath = AsciiPaths(kProgramPath).wide;

HMODULE LibraryModule() {
  return reinterpret_cast<HMODULE>(&__ImageBase);
}

HMODULE ProgramModule() {
  return reinterpret_cast<HMODULE>(&s_programImage);
}

// Copies a path as the module functions do; see GetModuleFileNameA.
template <class Char>
DWORD CopyPath(const Char* path, size_t length, Char* fileName, DWORD size) {
  if (size == 0) {
    return 0;
  }
  if (length >= size) {
    std::memcpy(fileName, path, (size - 1) * sizeof(Char));
    fileName[size - 1] = Char(0);
    return size;
  }
  std::memcpy(fileName, path, (length + 1) * sizeof(Char));
  return static_cast<DWORD>(length);
}

}  // namespace

BOOL DisableThreadLibraryCalls(HMODULE) {
  return TRUE;
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module) {
  if (module == nullptr) {
    return FALSE;
  }
  *module = nullptr;
  if ((flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) == 0) {
    return FALSE;
  }
  // Each stand-in image is one header wide.
  const void* address = moduleName;
  if (address == LibraryModule()) {
    *module = LibraryModule();
  } else if (address == ProgramModule()) {
    *module = ProgramModule();
  }
  return *module != nullptr ? TRUE : FALSE;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  // Read in place, never copied: the lookup allocates nothing, so it cannot
  // fail for lack of memory.
  if (module == nullptr || module == ProgramModule()) {
    return CopyPath(kProgramPath, std::strlen(kProgramPath), fileName, size);
  }
  if (module == LibraryModule()) {
    const std::string& path = s_libraryPaths.ansi;
    return CopyPath(path.c_str(), path.size(), fileName, size);
  }
  return 0;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  if (module == nullptr || module == ProgramModule()) {
    return CopyPath(s_programWidePath.c_str(), s_programWidePath.size(), fileName, size);
  }
  if (module == LibraryModule()) {
    const std::u16string& path = s_libraryPaths.wide;
    return CopyPath(path.c_str(), path.size(), fileName, size);
  }
  return 0;
}

void PalSetLibraryFileName(const char* path) {
  if (path == nullptr) {
    s_libraryPaths = AsciiPaths(kDefaultLibraryPath);
    return;
  }
  s_libraryPaths.ansi = path;
  const int units = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
  s_libraryPaths.wide.assign(static_cast<size_t>(units > 0 ? units : 1), u'\0');
  if (units > 0) {
    MultiByteToWideChar(CP_ACP, 0, path, -1, &s_libraryPaths.wide[0], units);
  }
  s_libraryPaths.wide.pop_back();
}

void PalSetLibraryFileNameW(const WCHAR* path) {
  s_libraryPaths.wide = path;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, path, -1, nullptr, 0, nullptr, nullptr);
  s_libraryPaths.ansi.assign(static_cast<size_t>(bytes > 0 ? bytes : 1), '\0');
  if (bytes > 0) {
    WideCharToMultiByte(CP_ACP, 0, path, -1, &s_libraryPaths.ansi[0], bytes, nullptr, nullptr);
  }
  s_libraryPaths.ansi.pop_back();
}
