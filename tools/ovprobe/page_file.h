// The file the swatch page goes to. It is opened before the colour table is
// asked anything, so that a page that cannot be written fails the run at
// once, before a table is printed; it is written only when the walk is done.
#pragma once

#include <windows.h>

#include <string>

#include "tools/ovprobe/unique_file.h"

class PageFile {
 public:
  // Opens the file for writing, creating it if need be; ERROR_SUCCESS or the
  // system's error code. An existing file is left as it is until Write.
  DWORD Open(const std::wstring& path);

  // Replaces the file's content with the page: ERROR_SUCCESS, or the error
  // code when it cannot be written whole (a file this run made is removed).
  DWORD Write(const std::string& content);

  // No page after all: a file this run made is removed, one that was there
  // before is left untouched.
  void Abandon();

  ~PageFile() { Abandon(); }

 private:
  std::wstring m_path;
  UniqueFile m_file;       // open from Open until Write or Abandon
  bool m_created = false;  // Open made the file, so it goes if no page comes
};

// The file's full path (a relative path is taken from the current folder);
// the path as given when it cannot be made full.
std::wstring FullPath(const std::wstring& path);
