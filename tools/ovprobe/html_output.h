// The swatch page: one self-contained HTML file (no scripts, no links out)
// with the SDK's three schemes side by side, in each one section per
// category and one square per answered index, painted in its colour and
// labelled with the index, #RRGGBB, its contrast against the category's
// background and, for a live system colour, that colour's name. It follows
// the reader's light or dark preference; the labels stay readable on both.
//
// Markup that scripts may rely on: each scheme is a
// <section class="scheme" data-scheme="NAME"> holding each category as a
// <section class="category" data-category="NAME">, each square a
// <div class="chip"> inside <li class="swatch" data-index="N"
// data-colorref="0x00BBGGRR">, with data-contrast="R:1" when the category
// has a known background and data-system-color="COLOR_..." when live.
#pragma once

#include <string>

#include "tools/ovprobe/probe_report.h"

// Text made safe for HTML content and attribute values.
std::string HtmlEscape(const std::string& text);

std::string FormatHtml(const ProbeReport& report);
