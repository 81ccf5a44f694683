// The file:// address of a file, for a browser to open the swatch page.
#pragma once

#include <string>

// The address of a full path (UTF-8): a Windows path ("C:\a b\p.html" gives
// "file:///C:/a%20b/p.html") or a Unix one ("/a b/p.html" gives
// "file:///a%20b/p.html"). Every byte but letters, digits, "-._~", the
// separators and a drive's colon is percent-encoded.
std::string FileAddress(const std::string& fullPath);

// The address a browser on this machine opens: under Wine, that of the Unix
// file behind the Windows path, which is where the host's browser looks.
std::string BrowserAddress(const std::wstring& fullPath);
