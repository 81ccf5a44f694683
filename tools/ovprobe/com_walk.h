// The road of a colour query, walked as a host walks it: the master UI
// connector, Connect, the UI connector, its colour table, the queries, then
// every reference released in order and the library asked whether it could
// now be unloaded.
#pragma once

#include "tools/ovprobe/probe_options.h"
#include "tools/ovprobe/probe_report.h"

// Runs the walk on the calling thread, which it initialises for COM (a
// single-threaded apartment) and uninitialises again. Never throws; every
// failure is recorded in the report.
ProbeReport WalkColorTable(const ProbeOptions& options);
