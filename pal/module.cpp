#include "pal/module.h"

#include <cstring>
#include <string>

IMAGE_DOS_HEADER __ImageBase = {0x5A4D};

namespace {

IMAGE_DOS_HEADER s_programImage = {0x5A4D};

const char kDefaultLibraryPath[] = "C:\\Program Files\\Ledgra\\OVConnector.dll";
const char kProgramPath[] = "C:\\Program Files\\Host\\Host.exe";

// Made when the program starts, not at the first lookup, so that the lookup
// itself never allocates.
std::string s_libraryPath = kDefaultLibraryPath;

std::string& LibraryPath() {
  return s_libraryPath;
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
  const char* path = nullptr;
  if (module == nullptr || module == ProgramModule()) {
    path = kProgramPath;
  } else if (module == LibraryModule()) {
    path = LibraryPath().c_str();
  } else {
    return 0;
  }
  if (size == 0) {
    return 0;
  }
  const size_t length = std::strlen(path);
  if (length >= size) {
    std::memcpy(fileName, path, size - 1);
    fileName[size - 1] = '\0';
    return size;
  }
  std::memcpy(fileName, path, length + 1);
  return static_cast<DWORD>(length);
}

void PalSetLibraryFileName(const char* path) {
  LibraryPath() = path == nullptr ? kDefaultLibraryPath : path;
}
