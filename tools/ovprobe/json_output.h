// The report as JSON for scripts: the same data as the table, UTF-8.
//   {"source": ..., "schemes": [{"name", "displayName"}], "defaultScheme",
//    "currentScheme", "categories": [{"name", "colors": [{"index", "hex",
//    "colorref"}]}], "error": {"message", "exitCode"}}
// "colorref" is the number the library answered (0x00BBGGRR), "hex" the
// same colour as #RRGGBB. "source" is there once a connector was found, the
// table's members once its colour table answered, and "error" when the probe
// fails: every failure's sentence, and the exit code the probe ends with.
#pragma once

#include <string>

#include "tools/ovprobe/probe_report.h"

// A JSON string literal, quotes included; the text is UTF-8.
std::string JsonString(const std::string& text);

std::string FormatJson(const ProbeReport& report);
