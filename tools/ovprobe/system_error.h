// The system's own words for a Win32 error code, as ovprobe quotes them in
// its messages.
#pragma once

#include <windows.h>

#include <string>

// The message the system has for the error, without its closing full stop,
// followed by the number: "Access is denied (error 5)". Just "error N" when
// the system has no message for it. A message that names its subject with
// an insert ("Bad EXE format for %1") names `subject` there.
std::string SystemErrorText(DWORD error, const std::string& subject);
