// An open file, closed by its owner. CreateFileW answers
// INVALID_HANDLE_VALUE for none, which cannot name "none" in the owner's
// type, so a file is taken in through OwnFile, which holds null instead.
#pragma once

#include <windows.h>

#include "connector/com/unique_handle.h"

namespace file_close {
inline void File(HANDLE file) noexcept {
  CloseHandle(file);
}
}  // namespace file_close

using UniqueFile = UniqueHandle<HANDLE, file_close::File>;

inline UniqueFile OwnFile(HANDLE file) {
  return UniqueFile::Adopt(file == INVALID_HANDLE_VALUE ? nullptr : file);
}
