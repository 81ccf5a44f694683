// What --version prints: the version and bitness of ovprobe itself, then the
// connector it would use (the --dll file, else the file registered for the
// connector class) with its path and file version; when there is none, or
// the registered file is gone, the command that registers it.
#pragma once

#include <string>

#include "tools/ovprobe/probe_options.h"

// The file version of a module's version resource as "a.b.c.d"; empty when
// the file cannot be read or has no version resource.
std::string FileVersionOf(const std::wstring& path);

// The text, one line per item, ending in a newline. Looks only at files and
// the registration: no object of the connector is created.
std::string VersionText(const ProbeOptions& options);
