// What the user asked ovprobe for, and the parsing of its command line.
#pragma once

#include <string>
#include <vector>

enum class ColorWhen { kAuto, kAlways, kNever };

struct ProbeOptions {
  std::vector<std::wstring> categories;  // in the order given, each once
  std::wstring scheme;                   // empty: keep the table's scheme
  std::wstring dllPath;                  // empty: go through the COM runtime
  std::wstring htmlPath;                 // empty: write no swatch page
  ColorWhen color = ColorWhen::kAuto;
  bool json = false;
};

struct ParsedArguments {
  ProbeOptions options;
  bool help = false;   // --help: print the usage and succeed
  std::string error;   // not empty: the arguments were wrong, and why
};

// The categories queried when the user names none.
std::vector<std::wstring> DefaultCategories();

// Parses the arguments after the program name. An option's value is given
// either as the next argument or after '=' (--scheme=Normal).
ParsedArguments ParseArguments(const std::vector<std::wstring>& args);

// The usage text, ending in a newline.
std::string UsageText();
