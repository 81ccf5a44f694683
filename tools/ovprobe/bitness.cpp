/*
 * Reads a file's bitness from its image headers without loading it, and finds the probe of the
 * other bitness by swapping one folder name in the running program's path. The two functions share
 * no state. Failure shows only as 0 or an empty string, with no reason given.
 */
#include "tools/ovprobe/bitness.h"

#include <windows.h>

#include <cstring>

#include "tools/ovprobe/server_files.h"
#include "tools/ovprobe/unique_file.h"

namespace {

// A short read counts as failure, so a truncated file is not judged by a half-filled header.
bool ReadAt(HANDLE file, LONG offset, void* buffer, DWORD size) {
  DWORD read = 0;
  return SetFilePointer(file, offset, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
         ReadFile(file, buffer, size, &read, nullptr) && read == size;
}

// Folder names that come in pairs, one per bitness: 32-bit first.
const wchar_t* const kFolderPairs[][2] = {{L"win32", L"win64"}, {L"x86", L"x64"}};

}  // namespace

int ImageBits(const std::wstring& path) {
  const UniqueFile file = OwnFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    return 0;
  }
  // The DOS header names where the PE header starts; the machine follows
  // its signature.
  unsigned char dos[64] = {};
  unsigned char pe[6] = {};
  if (!ReadAt(file.Get(), 0, dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') {
    return 0;
  }
  LONG peOffset = 0;
  std::memcpy(&peOffset, dos + 0x3C, sizeof peOffset);
  if (peOffset <= 0 || !ReadAt(file.Get(), peOffset, pe, sizeof pe) ||
      std::memcmp(pe, "PE\0\0", 4) != 0) {
    return 0;
  }
  // The field is little-endian: bytes 0x64, 0x86 give 0x8664, which is AMD64.
  const unsigned machine = pe[4] | (pe[5] << 8);
  switch (machine) {
    case IMAGE_FILE_MACHINE_I386: return 32;
    case IMAGE_FILE_MACHINE_AMD64: return 64;
    default: return 0;
  }
}

std::wstring OtherProbe() {
  wchar_t program[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  // A length of MAX_PATH means the path was cut off.
  if (length == 0 || length >= MAX_PATH) {
    return std::wstring();
  }
  const std::wstring path(program, length);
  const std::wstring::size_type file = path.find_last_of(L"\\/");
  // With file at 0, the file - 1 below would wrap round to npos.
  if (file == std::wstring::npos || file == 0) {
    return std::wstring();
  }
  // For C:\bin\x86\ovprobe.exe, file is 10, folder 6 and start 7, so name is x86 and a 32-bit
  // probe looks for C:\bin\x64\ovprobe.exe.
  const std::wstring::size_type folder = path.find_last_of(L"\\/", file - 1);
  const std::wstring::size_type start = folder == std::wstring::npos ? 0 : folder + 1;
  const std::wstring name = path.substr(start, file - start);
  const int mine = kProbeBits == 32 ? 0 : 1;
  for (const auto& pair : kFolderPairs) {
    if (CompareStringOrdinal(name.c_str(), -1, pair[mine], -1, TRUE) == CSTR_EQUAL) {
      const std::wstring other = path.substr(0, start) + pair[1 - mine] + path.substr(file);
      return IsExistingFile(other) ? other : std::wstring();
    }
  }
  return std::wstring();
}
