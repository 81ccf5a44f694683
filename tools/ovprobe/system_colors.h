// The system's colour settings as a host reads them: high contrast, the
// apps' light or dark theme, the scheme OvSystemScheme chooses from them,
// the eight system colours a contrast theme sets and how clearly each of the
// theme's documented pairs reads.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct SystemColor {
  int index;         // COLOR_WINDOW, ...
  std::string name;  // "COLOR_WINDOW"
  COLORREF color;
};

struct ColorPair {
  std::string text;
  std::string background;
  double ratio;  // WCAG 2 contrast ratio, 1 to 21
};

struct SystemReport {
  bool highContrast = false;
  int appsUseLightTheme = -1;  // 1 light, 0 dark, -1 absent
  std::string scheme;
  std::vector<SystemColor> colors;
  std::vector<ColorPair> pairs;
};

SystemReport ReadSystemReport();

// The name of a system colour index ("COLOR_BTNFACE"), or "system colour N".
std::string SystemColorName(int index);

std::string FormatSystemText(const SystemReport& report);
std::string FormatSystemJson(const SystemReport& report);
