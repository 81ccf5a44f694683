// How clearly one colour stands against another: WCAG 2's contrast ratio,
// (L1 + 0.05) / (L2 + 0.05) over the colours' sRGB relative luminances, the
// lighter first. 1 for a colour against itself, 21 for black on white; text
// wants 4.5 or more, large text and shapes 3 or more.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// A COLORREF's relative luminance, 0 (black) to 1 (white). A COLORREF is
// 0x00BBGGRR: red in the low byte.
inline double RelativeLuminance(uint32_t colorRef) {
  const auto linear = [](uint32_t channel) {
    const double c = static_cast<double>(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colorRef) + 0.7152 * linear(colorRef >> 8) +
         0.0722 * linear(colorRef >> 16);
}

inline double ContrastRatio(uint32_t one, uint32_t other) {
  const double a = RelativeLuminance(one);
  const double b = RelativeLuminance(other);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The contrast classes the schemes keep: 2 for text (4.5:1 and more), 1 for
// large text and shapes (3:1 and more), 0 below.
inline int ContrastClass(double ratio) {
  return ratio >= 4.5 ? 2 : ratio >= 3.0 ? 1 : 0;
}
