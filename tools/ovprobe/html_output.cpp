#include "tools/ovprobe/html_output.h"

#include <cstdio>

#include "tools/ovprobe/color_format.h"
#include "tools/ovprobe/contrast_ratio.h"
#include "tools/ovprobe/sdk_schemes.h"
#include "tools/ovprobe/system_colors.h"

namespace {

// The fonts the page asks for: the system's, then Japanese ones for the
// schemes' display names (Noto Sans CJK JP as Debian's fonts-noto-cjk has
// it; Yu Gothic UI and Meiryo on Windows). A browser with none of them
// shows the Japanese text as empty boxes; the page says so.
const char kFonts[] = "system-ui,\"Noto Sans CJK JP\",\"Yu Gothic UI\",Meiryo,sans-serif";

// Light and dark palettes for everything but the swatches, and a thin edge
// round each square so that white shows on white and black on black.
std::string Style() {
  return std::string(
             ":root{color-scheme:light dark;--page:#f7f7f8;--text:#1d1d21;--muted:#55555c;"
             "--edge:#9a9aa2}\n"
             "@media (prefers-color-scheme:dark){:root{--page:#1b1c20;--text:#ededf0;"
             "--muted:#b4b4bc;--edge:#6e6e76}}\n"
             "body{margin:24px;background:var(--page);color:var(--text);font:14px/1.4 ") +
         kFonts +
         "}\n"
         "h1{font-size:20px;margin:0 0 4px}h2{font-size:18px;margin:20px 0 2px}"
         "h3{font-size:16px;margin:16px 0 2px}\n"
         "p{margin:0;color:var(--muted)}\n"
         ".schemes{display:grid;grid-template-columns:repeat(3,minmax(0,1fr));gap:24px}\n"
         ".swatches{display:flex;flex-wrap:wrap;gap:12px;list-style:none;margin:10px 0 0;"
         "padding:0}\n"
         ".swatch{width:112px;text-align:center}\n"
         ".chip{width:112px;height:48px;box-sizing:border-box;border:1px solid var(--edge);"
         "border-radius:6px}\n"
         ".label{display:block;margin-top:4px;font:12px/1.3 ui-monospace,monospace;"
         "color:var(--text)}\n"
         ".label b{display:block;font-weight:600}\n";
}

std::string RatioText(double ratio) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f:1", ratio);
  return text;
}

std::string SchemeTitle(const SchemePage& scheme) {
  return HtmlEscape(scheme.name) + (scheme.displayName.empty() || scheme.displayName == scheme.name
                                        ? std::string()
                                        : " (" + HtmlEscape(scheme.displayName) + ")");
}

// One swatch: the index, the colour, its contrast against the category's
// background, and the name of the system colour it reads when it is one.
std::string Swatch(const ColorRow& row, const ColorRow* background) {
  const std::string hex = HexFromColorRef(row.color);
  std::string out = "<li class=\"swatch\" data-index=\"" + std::to_string(row.index) +
                    "\" data-colorref=\"" + ColorRefText(row.color) + "\"";
  if (background != nullptr) {
    out += " data-contrast=\"" + RatioText(ContrastRatio(row.color, background->color)) + "\"";
  }
  if (row.systemColor >= 0) {
    out += " data-system-color=\"" + SystemColorName(row.systemColor) + "\"";
  }
  out += "><div class=\"chip\" style=\"background:" + hex + "\"></div><span class=\"label\"><b>" +
         std::to_string(row.index) + "</b>" + hex;
  if (background != nullptr) {
    out += "<br>" + RatioText(ContrastRatio(row.color, background->color));
  }
  if (row.systemColor >= 0) {
    out += "<br>" + SystemColorName(row.systemColor);
  }
  return out + "</span></li>\n";
}

std::string Category(const CategoryReport& category) {
  const std::string name = HtmlEscape(category.name);
  std::string out = "<section class=\"category\" data-category=\"" + name + "\">\n<h3>" + name +
                    "</h3>\n";
  const int backgroundIndex = BackgroundIndexOf(category.name);
  const ColorRow* background = nullptr;
  for (const ColorRow& row : category.colors) {
    if (row.index == backgroundIndex) {
      background = &row;
    }
  }
  out += "<p>" + std::to_string(category.colors.size()) +
         (category.colors.size() == 1 ? " colour" : " colours") +
         (background != nullptr ? "; each with its contrast against index " +
                                      std::to_string(backgroundIndex) + ", the background"
                                : std::string()) +
         "</p>\n";
  if (!category.colors.empty()) {
    out += "<ul class=\"swatches\">\n";
    for (const ColorRow& row : category.colors) {
      out += Swatch(row, background);
    }
    out += "</ul>\n";
  }
  return out + "</section>\n";
}

}  // namespace

// Replaces the five characters that can end a text run or an attribute value of either quote
// style. Working character by character means an ampersand it has just written is never escaped
// again: "a<b" gives "a&lt;b", not "a&amp;lt;b".
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string FormatHtml(const ProbeReport& report) {
  std::string titles;
  for (const SchemePage& scheme : report.pageSchemes) {
    titles += (titles.empty() ? "" : ", ") + SchemeTitle(scheme);
  }
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n"
      "<title>OVConnector colours: " +
      titles + "</title>\n<style>\n" + Style() + "</style>\n</head>\n<body>\n";
  out += "<h1>OVConnector colours in the SDK's schemes</h1>\n";
  out += "<p>From " + HtmlEscape(report.source) +
         ", with the schemes of ovconnector_schemes.h installed. A swatch named after a system "
         "colour reads it live.</p>\n";
  out += std::string(
      "<p>Japanese names ask for the font Noto Sans CJK JP (Yu Gothic UI or Meiryo "
      "on Windows); without one the browser shows them, in the title too, as empty "
      "boxes.</p>\n");
  out += "<div class=\"schemes\">\n";
  for (const SchemePage& scheme : report.pageSchemes) {
    out += "<section class=\"scheme\" data-scheme=\"" + HtmlEscape(scheme.name) + "\">\n<h2>" +
           SchemeTitle(scheme) + "</h2>\n";
    if (!scheme.loaded) {
      out += "<p>The colour table did not load this scheme.</p>\n";
    }
    for (const CategoryReport& category : scheme.categories) {
      out += Category(category);
    }
    out += "</section>\n";
  }
  out += "</div>\n</body>\n</html>\n";
  return out;
}
