// The report as a table for people: the scheme list, the default and current
// scheme, then one block per category with index, #RRGGBB and COLORREF, and,
// when colour is on, a small block painted in the colour (24-bit ANSI).
#pragma once

#include <string>

#include "tools/ovprobe/probe_report.h"

std::string FormatText(const ProbeReport& report, bool paint);
