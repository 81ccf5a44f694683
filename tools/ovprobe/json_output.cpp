#include "tools/ovprobe/json_output.h"

#include <cstdio>

#include "tools/ovprobe/color_format.h"

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string FormatJson(const ProbeReport& report) {
  std::string out = "{\n  \"source\": " + JsonString(report.source) + ",\n  \"schemes\": [";
  for (std::size_t i = 0; i < report.schemes.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"name\": " + JsonString(report.schemes[i].name) +
           ", \"displayName\": " + JsonString(report.schemes[i].displayName) + "}";
  }
  out += report.schemes.empty() ? "],\n" : "\n  ],\n";
  out += "  \"defaultScheme\": " + JsonString(report.defaultScheme) + ",\n";
  out += "  \"currentScheme\": " + JsonString(report.currentScheme) + ",\n";
  out += "  \"categories\": [";
  for (std::size_t c = 0; c < report.categories.size(); ++c) {
    const CategoryReport& category = report.categories[c];
    out += c == 0 ? "\n" : ",\n";
    out += "    {\"name\": " + JsonString(category.name) + ", \"colors\": [";
    for (std::size_t i = 0; i < category.colors.size(); ++i) {
      const ColorRow& row = category.colors[i];
      out += i == 0 ? "\n" : ",\n";
      out += "      {\"index\": " + std::to_string(row.index) + ", \"hex\": " +
             JsonString(HexFromColorRef(row.color)) + ", \"colorref\": " + std::to_string(row.color) + "}";
    }
    out += category.colors.empty() ? "]}" : "\n    ]}";
  }
  out += report.categories.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}
