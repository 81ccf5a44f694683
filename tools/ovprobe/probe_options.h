// What the user asked ovprobe for, and the parsing of its command line.
#pragma once

#include <string>
#include <vector>

enum class ColorWhen { kAuto, kAlways, kNever };

// The --html value that sends the page to standard output instead of a file.
const wchar_t kStandardOutputName[] = L"-";

struct ProbeOptions {
  std::vector<std::wstring> categories;  // in the order given, each once
  std::wstring scheme;                   // empty: keep the table's scheme
  std::wstring dllPath;                  // empty: go through the COM runtime
  std::wstring htmlPath;                 // empty: write no swatch page; "-": standard output
  ColorWhen color = ColorWhen::kAuto;
  bool json = false;
  bool system = false;  // --system: the system's colour settings, no connector
};

struct ParsedArguments {
  ProbeOptions options;
  bool help = false;     // --help, -h or /?: print the usage and succeed
  bool version = false;  // --version: print the versions and succeed
  std::string error;     // not empty: the arguments were wrong, and why
};

// The categories queried when the user names none.
std::vector<std::wstring> DefaultCategories();

// Parses the arguments after the program name. An option's value is given
// either as the next argument or after '=' (--scheme=Normal). "--" ends the
// options; ovprobe takes no other arguments, so anything after it is refused.
ParsedArguments ParseArguments(const std::vector<std::wstring>& args);

// True when --json stands among the options, even where the arguments
// around it are wrong: a script that asked for JSON gets its usage error as
// JSON too.
bool AsksForJson(const std::vector<std::wstring>& args);

// True when the swatch page is to be written to standard output.
bool PageToStandardOutput(const ProbeOptions& options);

// Whether the table is painted: --color=always and --color=never decide
// alone; auto paints on a terminal unless NO_COLOR asks for no colour.
bool PaintsColor(ColorWhen when, bool noColorRequested, bool onTerminal);

// The usage text, ending in a newline.
std::string UsageText();

// Refused arguments as one line, for the JSON document's error.
std::string UsageErrorSentence(const std::string& error);

// What standard error shows for refused arguments: the reason, then where
// to look, one line each.
std::string UsageErrorText(const std::string& error);
