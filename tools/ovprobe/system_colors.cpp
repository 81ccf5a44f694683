/*
 * Takes a snapshot of the colour settings and formats it as text or JSON. ReadSystemReport makes
 * the system calls and fills a SystemReport; the two formatters work from that report alone, so
 * both can describe the same reading. The constant tables fix which colours and pairs appear and
 * in what order, and SystemColorName draws its names from the first of them.
 */
#include "tools/ovprobe/system_colors.h"

#include <cstdio>

#include "ovconnector/ovconnector_schemes.h"
#include "tools/ovprobe/color_format.h"
#include "tools/ovprobe/contrast_ratio.h"
#include "tools/ovprobe/json_output.h"

namespace {

struct NamedColor {
  int index;
  const char* name;
};

// The eight colours that Windows 10 and later set for a contrast theme.
const NamedColor kThemeColors[] = {
    {COLOR_WINDOW, "COLOR_WINDOW"},       {COLOR_WINDOWTEXT, "COLOR_WINDOWTEXT"},
    {COLOR_HOTLIGHT, "COLOR_HOTLIGHT"},   {COLOR_GRAYTEXT, "COLOR_GRAYTEXT"},
    {COLOR_HIGHLIGHT, "COLOR_HIGHLIGHT"}, {COLOR_HIGHLIGHTTEXT, "COLOR_HIGHLIGHTTEXT"},
    {COLOR_BTNTEXT, "COLOR_BTNTEXT"},     {COLOR_BTNFACE, "COLOR_BTNFACE"},
};

// The pairs a contrast theme is made legible in: text, then what it is on.
const int kThemePairs[][2] = {
    {COLOR_WINDOWTEXT, COLOR_WINDOW}, {COLOR_HOTLIGHT, COLOR_WINDOW},
    {COLOR_GRAYTEXT, COLOR_WINDOW},   {COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT},
    {COLOR_BTNTEXT, COLOR_BTNFACE},
};

// Rounds to two decimals, so 4.496 reads 4.50: a test against a threshold needs the double, not
// this text.
std::string RatioText(double ratio) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", ratio);
  return text;
}

std::string LightThemeText(int value) {
  return value < 0 ? "absent" : value == 0 ? "0 (dark)" : "1 (light)";
}

}  // namespace

// Knows just the colours in kThemeColors; a pair in kThemePairs that used another index would
// print with the numbered fallback.
std::string SystemColorName(int index) {
  for (const NamedColor& color : kThemeColors) {
    if (color.index == index) {
      return color.name;
    }
  }
  return "system colour " + std::to_string(index);
}

SystemReport ReadSystemReport() {
  SystemReport report;
  report.highContrast = OvHighContrastOn() != 0;
  report.appsUseLightTheme = OvAppsUseLightTheme();
  // The choice is made from the two values just stored, so the scheme in the report agrees with
  // the settings printed beside it.
  report.scheme = OvChooseScheme(report.highContrast ? 1 : 0, report.appsUseLightTheme);
  for (const NamedColor& color : kThemeColors) {
    report.colors.push_back(SystemColor{color.index, color.name, GetSysColor(color.index)});
  }
  for (const auto& pair : kThemePairs) {
    report.pairs.push_back(ColorPair{SystemColorName(pair[0]), SystemColorName(pair[1]),
                                     ContrastRatio(GetSysColor(pair[0]), GetSysColor(pair[1]))});
  }
  return report;
}

std::string FormatSystemText(const SystemReport& report) {
  std::string out = "High contrast: " + std::string(report.highContrast ? "on" : "off") + "\n";
  out += "AppsUseLightTheme: " + LightThemeText(report.appsUseLightTheme) + "\n";
  out += "Scheme for these settings (OvSystemScheme): " + report.scheme + "\n\n";
  out += "System colours of a contrast theme:\n";
  for (const SystemColor& color : report.colors) {
    char line[96];
    // The name column is one wider than the longest name, COLOR_HIGHLIGHTTEXT with 19 characters.
    // snprintf cuts a line that outgrows the buffer, newline included, so a much longer name needs
    // the buffer checked as well as the column.
    std::snprintf(line, sizeof line, "  %-20s %2d  %s\n", color.name.c_str(), color.index,
                  HexFromColorRef(color.color).c_str());
    out += line;
  }
  out += "\nContrast of the theme's pairs (text wants 4.5:1):\n";
  for (const ColorPair& pair : report.pairs) {
    char line[112];
    std::snprintf(line, sizeof line, "  %-19s on %-15s %6s:1\n", pair.text.c_str(),
                  pair.background.c_str(), RatioText(pair.ratio).c_str());
    out += line;
  }
  return out;
}

std::string FormatSystemJson(const SystemReport& report) {
  std::string out = "{\n  \"highContrast\": " + std::string(report.highContrast ? "true" : "false");
  // Absent becomes null, which keeps it apart from 0 for dark.
  out += ",\n  \"appsUseLightTheme\": " + (report.appsUseLightTheme < 0
                                               ? std::string("null")
                                               : std::to_string(report.appsUseLightTheme));
  out += ",\n  \"scheme\": " + JsonString(report.scheme) + ",\n  \"systemColors\": [";
  for (std::size_t i = 0; i < report.colors.size(); ++i) {
    const SystemColor& color = report.colors[i];
    // The separator goes before each entry, so no comma trails the last and an empty list still
    // closes as a valid array. The colorref value is a decimal number with red in the low byte, so
    // pure red is 255.
    out += (i == 0 ? "\n" : ",\n") + std::string("    {\"name\": ") + JsonString(color.name) +
           ", \"index\": " + std::to_string(color.index) +
           ", \"hex\": " + JsonString(HexFromColorRef(color.color)) +
           ", \"colorref\": " + std::to_string(color.color) + "}";
  }
  out += "\n  ],\n  \"pairs\": [";
  for (std::size_t i = 0; i < report.pairs.size(); ++i) {
    const ColorPair& pair = report.pairs[i];
    // The ratio is written without quotes as a JSON number, which holds while the C locale's
    // decimal mark is a point.
    out += (i == 0 ? "\n" : ",\n") + std::string("    {\"text\": ") + JsonString(pair.text) +
           ", \"background\": " + JsonString(pair.background) +
           ", \"ratio\": " + RatioText(pair.ratio) + "}";
  }
  return out + "\n  ]\n}\n";
}
