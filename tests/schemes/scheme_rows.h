// The SDK schemes' rows as the tests read them: a category of a scheme found
// in the table that holds it, Normal's colours with its system colours taken
// at Windows' defaults, and the lightness inversion that Dark is made by.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "connector/base/platform.h"
#include "ovconnector/ovconnector_schemes.h"
#include "tests/support/expected_builtin_colors.h"

struct SchemeRowRef {
  int index;
  DWORD kind;
  DWORD value;

  BuiltinRow AsBuiltin(const char* category) const {
    return BuiltinRow{category, index, kind == OV_COLOR_KIND_SYSTEM ? kSystem : kFixed,
                      static_cast<COLORREF>(value)};
  }
};

// The rows of a scheme's category, in stored order: Dialog from the preload
// table, List from the on-demand one, as the schemes split them.
inline std::vector<SchemeRowRef> RowsOf(const char* scheme, const char* category) {
  const SchemeTable& table = std::strcmp(category, "Dialog") == 0 ? OvSchemePreload
                                                                  : OvSchemeOnDemand;
  std::vector<SchemeRowRef> rows;
  for (int s = 0; s < table.count; ++s) {
    if (std::strcmp(table.rows[s].name, scheme) != 0) {
      continue;
    }
    for (int c = 0; c < table.rows[s].count; ++c) {
      const CategoryColors& colors = table.rows[s].rows[c];
      if (std::strcmp(colors.name, category) == 0) {
        for (int r = 0; r < colors.count; ++r) {
          const ColorEntry& entry = colors.rows[r];
          rows.push_back({static_cast<int>(entry.index), entry.param.kind, entry.param.value});
        }
      }
    }
  }
  EXPECT_FALSE(rows.empty()) << scheme << " has no " << category;
  return rows;
}

inline SchemeRowRef RowOf(const char* scheme, const char* category, int index) {
  for (const SchemeRowRef& row : RowsOf(scheme, category)) {
    if (row.index == index) {
      return row;
    }
  }
  ADD_FAILURE() << scheme << " / " << category << " has no index " << index;
  return SchemeRowRef{index, OV_COLOR_KIND_FIXED, 0xDEADBEEF};
}

// The index a category paints its background with.
inline int BackgroundIndexOf(const char* category) {
  return std::strcmp(category, "Dialog") == 0 ? 1 : 2;
}

// A Normal colour as a user of Windows' default colours sees it.
inline COLORREF NormalColorOf(const char* category, int index) {
  const SchemeRowRef row = RowOf(OV_SCHEME_NORMAL, category, index);
  if (row.kind != OV_COLOR_KIND_SYSTEM) {
    return row.value;
  }
  EXPECT_TRUE(row.value == COLOR_BTNFACE || row.value == COLOR_BTNTEXT) << row.value;
  return row.value == COLOR_BTNFACE ? RGB(240, 240, 240) : RGB(0, 0, 0);
}

inline COLORREF NormalBackground(const char* category) {
  return NormalColorOf(category, BackgroundIndexOf(category));
}

// sRGB (D65) to CIELAB and back, the lightness turned over and the chroma
// reduced: L' = 95 - 84 (L/100)^1.2, a' = 0.9 a, b' = 0.9 b.
inline COLORREF InvertLightness(COLORREF color) {
  const auto linear = [](DWORD channel) {
    const double c = static_cast<double>(channel & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const auto encode = [](double c) {
    c = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<DWORD>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
  };
  const double delta = 6.0 / 29.0;
  const auto f = [delta](double t) {
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
  };
  const auto fInverse = [delta](double t) {
    return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29.0);
  };
  const double xn = 0.95047, zn = 1.08883;
  const double r = linear(color), g = linear(color >> 8), b = linear(color >> 16);
  const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
  const double lightness = 116 * f(y) - 16;
  const double a = 500 * (f(x / xn) - f(y));
  const double bb = 200 * (f(y) - f(z / zn));

  const double turned = 95 - 84 * std::pow(std::max(lightness, 0.0) / 100, 1.2);
  const double fy = (turned + 16) / 116;
  const double x2 = xn * fInverse(fy + 0.9 * a / 500);
  const double y2 = fInverse(fy);
  const double z2 = zn * fInverse(fy - 0.9 * bb / 200);
  const double r2 = 3.2406 * x2 - 1.5372 * y2 - 0.4986 * z2;
  const double g2 = -0.9689 * x2 + 1.8758 * y2 + 0.0415 * z2;
  const double b2 = 0.0557 * x2 - 0.2040 * y2 + 1.0570 * z2;
  return RGB(encode(r2), encode(g2), encode(b2));
}
