#include "pal/module.h"

#include <cstring>
#include <string>

IMAGE_DOS_HEADER __ImageBase = {0x5A4D};

namespace {

IMAGE_DOS_HEADER s_programImage = {0x5A4D};

const char kDefaultLibraryPath[] = "C:\\Program Files\\Ledgra\\OVConnector.dll";
const char kProgramPath[] = "C:\\Program Files\\Host\\Host.exe";

std::string& LibraryPath() {
  static std::string path = kDefaultLibraryPath;
  return path;
}

HMODULE LibraryModule() {
  return reinterpret_cast<HMODULE>(&__ImageBase);
}

HMODULE ProgramModule() {
  return reinterpret_cast<HMODULE>(&s_programImage);
}

}  // namespace

BOOL DisableThreadLibraryCalls(HMODULE) {
  return TRUE;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  std::string path;
  if (module == nullptr || module == ProgramModule()) {
    path = kProgramPath;
  } else if (module == LibraryModule()) {
    path = LibraryPath();
  } else {
    return 0;
  }
  if (size == 0) {
    return 0;
  }
  if (path.size() >= size) {
    std::memcpy(fileName, path.data(), size - 1);
    fileName[size - 1] = '\0';
    return size;
  }
  std::memcpy(fileName, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

void PalSetLibraryFileName(const char* path) {
  LibraryPath() = path == nullptr ? kDefaultLibraryPath : path;
}
