#include "tools/ovprobe/text_output.h"

#include <cstdio>

#include "tools/ovprobe/color_format.h"

namespace {

// Four cells of background colour, then back to the terminal's own colours.
std::string PaintedBlock(COLORREF color) {
  const RgbColor rgb = RgbFromColorRef(color);
  char text[48];
  std::snprintf(text, sizeof text, "\x1b[48;2;%u;%u;%um    \x1b[0m", rgb.red, rgb.green, rgb.blue);
  return text;
}

std::string Padded(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

std::string FormatText(const ProbeReport& report, bool paint) {
  std::string out = "Connector: " + report.source + "\n";
  out += "Schemes (" + std::to_string(report.schemes.size()) + "):\n";
  for (const SchemeRow& scheme : report.schemes) {
    std::string marks;
    if (scheme.name == report.defaultScheme) {
      marks += "default";
    }
    if (scheme.name == report.currentScheme) {
      marks += marks.empty() ? "current" : ", current";
    }
    out += "  " + Padded(scheme.name, 12) + " " + scheme.displayName;
    out += marks.empty() ? "\n" : "  (" + marks + ")\n";
  }
  out += "Default scheme: " + report.defaultScheme + "\n";
  // A table that refused a scheme still reports the refused name as its
  // scheme: the line says why instead, so that it does not read as a switch
  // that worked.
  out += "Current scheme: " +
         (report.schemeApplied ? report.currentScheme : "none, as " + report.schemeRefusal) + "\n";

  for (const CategoryReport& category : report.categories) {
    out += "\n" + category.name + ": " + std::to_string(category.colors.size()) +
           (category.colors.size() == 1 ? " colour\n" : " colours\n");
    if (category.colors.empty()) {
      continue;
    }
    out += "  Index  Colour   COLORREF\n";
    for (const ColorRow& row : category.colors) {
      char line[64];
      std::snprintf(line, sizeof line, "  %5d  %s  %s", row.index,
                    HexFromColorRef(row.color).c_str(), ColorRefText(row.color).c_str());
      out += line;
      out += paint ? "  " + PaintedBlock(row.color) + "\n" : "\n";
    }
  }
  return out;
}
