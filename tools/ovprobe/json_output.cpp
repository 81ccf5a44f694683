/*
 * Writes a report as indented JSON by joining strings. FormatJson gathers the top-level members
 * that apply in a list and joins them at the end, while the helpers render the nested arrays and
 * the error object. Text values go through JsonString, which supplies both the quotes and the
 * escapes, so callers must not add quotes themselves.
 */
#include "tools/ovprobe/json_output.h"

#include <cstdio>
#include <vector>

#include "tools/ovprobe/color_format.h"

namespace {

std::string SchemesJson(const std::vector<SchemeRow>& schemes) {
  std::string out = "[";
  for (std::size_t i = 0; i < schemes.size(); ++i) {
    // The separator is written before an element, never after one, so the last element leaves no
    // trailing comma, which JSON forbids.
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"name\": " + JsonString(schemes[i].name) +
           ", \"displayName\": " + JsonString(schemes[i].displayName) + "}";
  }
  // An empty list closes on the same line as "[]"; otherwise the bracket goes on a line of its
  // own.
  return out + (schemes.empty() ? "]" : "\n  ]");
}

std::string CategoriesJson(const std::vector<CategoryReport>& categories) {
  std::string out = "[";
  for (std::size_t c = 0; c < categories.size(); ++c) {
    const CategoryReport& category = categories[c];
    out += c == 0 ? "\n" : ",\n";
    out += "    {\"name\": " + JsonString(category.name) + ", \"colors\": [";
    for (std::size_t i = 0; i < category.colors.size(); ++i) {
      const ColorRow& row = category.colors[i];
      out += i == 0 ? "\n" : ",\n";
      out += "      {\"index\": " + std::to_string(row.index) +
             ", \"hex\": " + JsonString(HexFromColorRef(row.color)) +
             ", \"colorref\": " + std::to_string(row.color) + "}";
    }
    out += category.colors.empty() ? "]}" : "\n    ]}";
  }
  return out + (categories.empty() ? "]" : "\n  ]");
}

// Joins the sentences of all failures with single spaces, in the order they were recorded. The
// exit code is asked of the report, the same source main uses for its return value, so document
// and process agree.
std::string ErrorJson(const ProbeReport& report) {
  std::string message;
  for (const ProbeFailure& failure : report.failures) {
    message += (message.empty() ? "" : " ") + failure.sentence;
  }
  return "{\"message\": " + JsonString(message) +
         ", \"exitCode\": " + std::to_string(report.ExitStatus()) + "}";
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Taken as unsigned, because a plain char may be signed: a UTF-8 byte such as 0xC3 would then
    // be negative and pass the test for control characters below.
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
  // Collected first because any member may be absent; joining them afterwards puts the commas
  // right whichever one comes first.
  std::vector<std::string> members;
  if (!report.source.empty()) {
    members.push_back("\"source\": " + JsonString(report.source));
  }
  if (report.reachedTable) {
    members.push_back("\"schemes\": " + SchemesJson(report.schemes));
    members.push_back("\"defaultScheme\": " + JsonString(report.defaultScheme));
    members.push_back("\"currentScheme\": " + JsonString(report.currentScheme));
    members.push_back("\"categories\": " + CategoriesJson(report.categories));
  }
  if (!report.failures.empty()) {
    members.push_back("\"error\": " + ErrorJson(report));
  }
  std::string out = "{";
  for (std::size_t i = 0; i < members.size(); ++i) {
    out += (i == 0 ? "\n  " : ",\n  ") + members[i];
  }
  return out + (members.empty() ? "}\n" : "\n}\n");
}
