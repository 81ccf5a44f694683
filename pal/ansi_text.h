// Text between the ANSI code page and UTF-16, for the layer's own stand-ins
// (the registry's two kinds of value, the library's file name): whole, with
// any NUL inside kept. Not a Windows function: the library never includes it.
#pragma once

#include <string>

std::string AnsiFromWide(const std::u16string& wide);
std::u16string WideFromAnsi(const std::string& narrow);
