// How a COLORREF is shown. A COLORREF is laid out 0x00BBGGRR: red is the
// LOW byte, so the web form #RRGGBB reverses the byte order.
#pragma once

#include <windows.h>

#include <string>

struct RgbColor {
  unsigned red;
  unsigned green;
  unsigned blue;
};

RgbColor RgbFromColorRef(COLORREF color);

// "#RRGGBB", upper-case hexadecimal.
std::string HexFromColorRef(COLORREF color);

// "0x00BBGGRR": the value as the library answered it.
std::string ColorRefText(COLORREF color);
