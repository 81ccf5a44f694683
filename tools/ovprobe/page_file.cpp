/*
 * Keeps a page's file open from the early check until the page is written or given up. Open must
 * succeed before Write is called; Write and Abandon both end with the file closed, and Abandon
 * does nothing when no file is open.
 */
#include "tools/ovprobe/page_file.h"

#include <vector>

DWORD PageFile::Open(const std::wstring& path) {
  Abandon();
  m_path = path;
  m_file = OwnFile(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!m_file) {
    return GetLastError();
  }
  // With OPEN_ALWAYS a successful call still sets the last error to tell whether the file was
  // there, so it must be read before another system call changes it.
  m_created = GetLastError() != ERROR_ALREADY_EXISTS;
  return ERROR_SUCCESS;
}

DWORD PageFile::Write(const std::string& content) {
  DWORD written = 0;
  DWORD error = ERROR_SUCCESS;
  if (SetFilePointer(m_file.Get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
      !SetEndOfFile(m_file.Get()) ||
      !WriteFile(m_file.Get(), content.data(), static_cast<DWORD>(content.size()), &written,
                 nullptr)) {
    error = GetLastError();
  } else if (written != content.size()) {
    error = ERROR_WRITE_FAULT;
  }
  const HANDLE file = m_file.Detach();
  // Closed by hand rather than by the owner, so that an error reported only at closing is not
  // lost; an earlier error takes precedence.
  if (!CloseHandle(file) && error == ERROR_SUCCESS) {
    error = GetLastError();
  }
  if (error != ERROR_SUCCESS) {
    DeleteFileW(m_path.c_str());
  }
  m_created = false;
  return error;
}

void PageFile::Abandon() {
  if (!m_file) {
    return;
  }
  // Closed before the deletion, since the file was opened without sharing.
  m_file.Reset();
  if (m_created) {
    DeleteFileW(m_path.c_str());
  }
  m_created = false;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) {
    return path;
  }
  std::vector<wchar_t> full(size, L'\0');
  // The first call counts the terminator and the second does not, so a complete answer is shorter
  // than the buffer.
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  return length > 0 && length < size ? std::wstring(full.data(), length) : path;
}
