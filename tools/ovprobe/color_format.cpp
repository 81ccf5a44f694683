/*
 * Splits a COLORREF into its channels and formats it as fixed-width text, the web form from the
 * split channels.
 */
#include "tools/ovprobe/color_format.h"

#include <cstdio>

RgbColor RgbFromColorRef(COLORREF color) {
  return RgbColor{static_cast<unsigned>(color & 0xFFu), static_cast<unsigned>((color >> 8) & 0xFFu),
                  static_cast<unsigned>((color >> 16) & 0xFFu)};
}

std::string HexFromColorRef(COLORREF color) {
  const RgbColor rgb = RgbFromColorRef(color);
  // Seven characters and the terminator: 0x00FFDEA1 gives #A1DEFF.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}

std::string ColorRefText(COLORREF color) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(color));
  return text;
}
