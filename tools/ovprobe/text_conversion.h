// Conversions between the texts ovprobe meets: the library's narrow text
// (Shift-JIS, code page 932, as its display names are stored), the wide text
// of the command line and of BSTRs, and the UTF-8 that ovprobe writes.
#pragma once

#include <string>

// The code page of the narrow names the colour table hands out and takes.
const unsigned int kLibraryCodePage = 932;

// Narrow library text to UTF-8; null gives the empty text. A byte that is not
// Shift-JIS comes out as the code page's replacement character, never raw.
std::string ShiftJisToUtf8(const char* text);

// Wide text to the library's narrow text, for names handed to the table.
std::string WideToShiftJis(const std::wstring& text);

std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& text);
