// The swatch page: one self-contained HTML file (no scripts, no links out)
// with one section per category and one square per answered index, painted
// in its colour and labelled with the index and #RRGGBB. It follows the
// reader's light or dark preference; the labels stay readable on both.
//
// Markup that scripts may rely on: each category is a
// <section class="category" data-category="NAME">, each square a
// <div class="chip"> inside <li class="swatch" data-index="N"
// data-colorref="0x00BBGGRR">.
#pragma once

#include <string>

#include "tools/ovprobe/probe_report.h"

// Text made safe for HTML content and attribute values.
std::string HtmlEscape(const std::string& text);

std::string FormatHtml(const ProbeReport& report);
