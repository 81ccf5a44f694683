#include "pal/module.h"

#include <cctype>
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

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True when `name` (a file name or a full path) names the file at `path`.
bool Names(const std::string& name, const std::string& path) {
  if (name.find_first_of("\\/") != std::string::npos) {
    return SameText(name, path);
  }
  std::string wanted = name;
  if (wanted.find('.') == std::string::npos) {
    wanted += ".dll";
  }
  return SameText(wanted, FileNameOf(path));
}

}  // namespace

BOOL DisableThreadLibraryCalls(HMODULE) {
  return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
  if (moduleName == nullptr) {
    return ProgramModule();
  }
  if (Names(moduleName, LibraryPath())) {
    return LibraryModule();
  }
  if (Names(moduleName, kProgramPath)) {
    return ProgramModule();
  }
  return nullptr;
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
