#include "pal/module.h"

#include <cstring>
#include <string>

#include "pal/ansi_text.h"
#include "pal/test_hooks.h"

IMAGE_DOS_HEADER __ImageBase = {0x5A4D};

namespace {

IMAGE_DOS_HEADER s_programImage = {0x5A4D};

const char kDefaultLibraryPath[] = "C:\\Program Files\\Ledgra\\OVConnector.dll";
const char kProgramPath[] = "C:\\Program Files\\Host\\Host.exe";

std::u16string FromAscii(const char* path) {
  return std::u16string(path, path + std::strlen(path));
}

// Made when the program starts or a test renames the file, not at a lookup,
// so that the lookup itself never allocates.
std::u16string s_libraryPath = FromAscii(kDefaultLibraryPath);
const std::u16string s_programPath = FromAscii(kProgramPath);

HMODULE LibraryModule() {
  return reinterpret_cast<HMODULE>(&__ImageBase);
}

HMODULE ProgramModule() {
  return reinterpret_cast<HMODULE>(&s_programImage);
}

// Copies a path as the module functions do; see GetModuleFileNameW.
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

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  // Read in place, never copied: the lookup allocates nothing, so it cannot
  // fail for lack of memory.
  if (module == nullptr || module == ProgramModule()) {
    return CopyPath(s_programPath.c_str(), s_programPath.size(), fileName, size);
  }
  if (module == LibraryModule()) {
    return CopyPath(s_libraryPath.c_str(), s_libraryPath.size(), fileName, size);
  }
  return 0;
}

void PalSetLibraryFileName(const char* path) {
  s_libraryPath = path == nullptr ? FromAscii(kDefaultLibraryPath) : WideFromAnsi(path);
}

void PalSetLibraryFileNameW(const WCHAR* path) {
  s_libraryPath = path;
}
