/*
 * Renders a finished report as one HTML string, styles included, without touching files or the
 * console. FormatHtml runs top to bottom: heading and source first, then a section per category
 * with a square per colour row. Names and the source come from outside the program, so they pass
 * through HtmlEscape before they are joined to the markup; numbers and hex colours are inserted
 * directly.
 */
#include "tools/ovprobe/html_output.h"

#include "tools/ovprobe/color_format.h"

namespace {

// Light and dark palettes for everything but the swatches, and a thin edge
// round each square so that white shows on white and black on black.
const char kStyle[] =
    ":root{color-scheme:light dark;--page:#f7f7f8;--text:#1d1d21;--muted:#55555c;--edge:#9a9aa2}\n"
    "@media (prefers-color-scheme:dark){:root{--page:#1b1c20;--text:#ededf0;--muted:#b4b4bc;"
    "--edge:#6e6e76}}\n"
    "body{margin:24px;background:var(--page);color:var(--text);"
    "font:14px/1.4 system-ui,sans-serif}\n"
    "h1{font-size:20px;margin:0 0 4px}h2{font-size:17px;margin:24px 0 2px}\n"
    "p{margin:0;color:var(--muted)}\n"
    ".swatches{display:flex;flex-wrap:wrap;gap:14px;list-style:none;margin:12px 0 0;padding:0}\n"
    ".swatch{width:84px;text-align:center}\n"
    ".chip{width:84px;height:60px;box-sizing:border-box;border:1px solid var(--edge);"
    "border-radius:6px}\n"
    ".label{display:block;margin-top:4px;font:12px/1.3 ui-monospace,monospace;color:var(--text)}\n"
    ".label b{display:block;font-weight:600}\n";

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
  // The scheme by its name and, when the table has one, its display name.
  const std::string displayName = report.DisplayNameOf(report.currentScheme);
  // The display name is added only when it says something new; a scheme whose display name equals
  // its name is shown once, without brackets. The result is already escaped, so the title and the
  // heading use it as it is.
  const std::string scheme = HtmlEscape(report.currentScheme) +
                             (displayName.empty() || displayName == report.currentScheme
                                  ? std::string()
                                  : " (" + HtmlEscape(displayName) + ")");
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n"
      "<title>OVConnector colours: " +
      scheme + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n";
  out += "<h1>OVConnector colours, scheme " + scheme + "</h1>\n";
  out += "<p>From " + HtmlEscape(report.source) + ".</p>\n";
  for (const CategoryReport& category : report.categories) {
    // Escaped once for two places, the quoted data-category attribute and the heading text.
    const std::string name = HtmlEscape(category.name);
    out += "<section class=\"category\" data-category=\"" + name + "\">\n<h2>" + name + "</h2>\n";
    out += "<p>" + std::to_string(category.colors.size()) +
           (category.colors.size() == 1 ? " colour" : " colours") + "</p>\n";
    // A category without colours keeps its section and its "0 colours" line but gets no empty
    // list.
    if (!category.colors.empty()) {
      out += "<ul class=\"swatches\">\n";
      for (const ColorRow& row : category.colors) {
        // The stored number has red in its lowest byte, so 0x000000FF is painted as #FF0000. CSS
        // gets this converted form, while data-colorref keeps the number's own order.
        const std::string hex = HexFromColorRef(row.color);
        out += "<li class=\"swatch\" data-index=\"" + std::to_string(row.index) +
               "\" data-colorref=\"" + ColorRefText(row.color) +
               "\"><div class=\"chip\" style=\"background:" + hex +
               "\"></div><span class=\"label\"><b>" + std::to_string(row.index) + "</b>" + hex +
               "</span></li>\n";
      }
      out += "</ul>\n";
    }
    out += "</section>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}
