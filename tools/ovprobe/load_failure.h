// Why a library file did not load, in a sentence that names the fix.
#pragma once

#include <windows.h>

#include <string>

// "The library "PATH" could not be loaded: REASON." with the system's
// reason; for a DLL of the other bitness, what it is and the command that
// runs the probe of that bitness on it. `role` follows the path ("registered
// for ..."), or is empty.
std::string LoadFailureSentence(const std::wstring& path, const std::string& role, DWORD error);
