#include "tools/ovprobe/probe_options.h"

#include <algorithm>

#include "tools/ovprobe/text_conversion.h"

namespace {

// Splits "--name=value" into its two halves; the value is absent without '='.
struct OptionToken {
  std::wstring name;
  std::wstring value;
  bool hasValue = false;
};

OptionToken SplitToken(const std::wstring& arg) {
  OptionToken token;
  const std::wstring::size_type equals = arg.find(L'=');
  // Only the first equals sign splits, so "--html=a=b.html" has the value "a=b.html". An argument
  // without two leading dashes stays whole, even with an equals sign in it.
  if (arg.compare(0, 2, L"--") == 0 && equals != std::wstring::npos) {
    token.name = arg.substr(0, equals);
    token.value = arg.substr(equals + 1);
    token.hasValue = true;
  } else {
    token.name = arg;
  }
  return token;
}

std::string Unexpected(const std::wstring& arg) {
  return "unexpected argument \"" + WideToUtf8(arg) + "\"";
}

}  // namespace

std::vector<std::wstring> DefaultCategories() {
  return {L"Dialog", L"List"};
}

ParsedArguments ParseArguments(const std::vector<std::wstring>& args) {
  ParsedArguments parsed;
  ProbeOptions& options = parsed.options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (optionsEnded) {
      parsed.error = Unexpected(args[i]);
      return parsed;
    }
    if (args[i] == L"--") {
      optionsEnded = true;
      continue;
    }
    const OptionToken token = SplitToken(args[i]);
    const std::string shown = WideToUtf8(token.name);

    // The options that are switches take no value.
    bool* flag = nullptr;
    if (token.name == L"--help" || token.name == L"-h" || token.name == L"/?") {
      flag = &parsed.help;
    } else if (token.name == L"--version") {
      flag = &parsed.version;
    } else if (token.name == L"--json") {
      flag = &options.json;
    } else if (token.name == L"--system") {
      flag = &options.system;
    }
    if (flag != nullptr) {
      if (token.hasValue) {
        parsed.error = shown + " takes no value";
        return parsed;
      }
      *flag = true;
      continue;
    }
    if (token.name == L"--color") {
      // As in common tools: a bare --color means always.
      const std::wstring when = token.hasValue ? token.value : L"always";
      if (when == L"auto") {
        options.color = ColorWhen::kAuto;
      } else if (when == L"always") {
        options.color = ColorWhen::kAlways;
      } else if (when == L"never") {
        options.color = ColorWhen::kNever;
      } else {
        parsed.error = "--color must be auto, always or never, not \"" + WideToUtf8(when) + "\"";
        return parsed;
      }
      continue;
    }

    // The options that take a value; --category collects its values instead
    // of keeping the last one.
    const bool isCategory = token.name == L"--category";
    std::wstring* target = nullptr;
    if (token.name == L"--scheme") {
      target = &options.scheme;
    } else if (token.name == L"--dll") {
      target = &options.dllPath;
    } else if (token.name == L"--html") {
      target = &options.htmlPath;
    } else if (!isCategory && token.name.compare(0, 1, L"-") == 0) {
      parsed.error = "unknown option " + shown;
      return parsed;
    } else if (!isCategory) {
      parsed.error = Unexpected(token.name);
      return parsed;
    }

    std::wstring value = token.value;
    if (!token.hasValue) {
      if (i + 1 >= args.size()) {
        parsed.error = shown + " needs a value";
        return parsed;
      }
      value = args[++i];
    }
    if (value.empty()) {
      parsed.error = shown + " needs a value that is not empty";
      return parsed;
    }
    if (!isCategory) {
      *target = value;
    } else if (std::find(options.categories.begin(), options.categories.end(), value) ==
               options.categories.end()) {
      options.categories.push_back(value);
    }
  }
  if (options.json && PageToStandardOutput(options)) {
    parsed.error = "--json and --html - cannot both write to standard output";
    return parsed;
  }
  if (options.system && (!options.scheme.empty() || !options.dllPath.empty() ||
                         !options.htmlPath.empty() || !options.categories.empty())) {
    parsed.error =
        "--system shows the system's settings alone; of the other options it takes --json";
    return parsed;
  }
  if (options.categories.empty()) {
    options.categories = DefaultCategories();
  }
  return parsed;
}

bool AsksForJson(const std::vector<std::wstring>& args) {
  for (const std::wstring& arg : args) {
    if (arg == L"--") {
      return false;
    }
    if (arg == L"--json") {
      return true;
    }
  }
  return false;
}

bool PageToStandardOutput(const ProbeOptions& options) {
  return options.htmlPath == kStandardOutputName;
}

// An explicit always or never decides alone, so always paints even into a pipe with NO_COLOR set.
// Only auto leaves the switch and weighs the terminal and NO_COLOR.
bool PaintsColor(ColorWhen when, bool noColorRequested, bool onTerminal) {
  switch (when) {
    case ColorWhen::kAlways: return true;
    case ColorWhen::kNever: return false;
    case ColorWhen::kAuto: break;
  }
  return onTerminal && !noColorRequested;
}

namespace {

// A probe sees only the registration and library files of its own bitness,
// as a host does, so the help says which one this is and where the other is.
#ifdef _WIN64
const char kBitnessNote[] =
    "This is the 64-bit ovprobe: it sees the 64-bit registration and loads 64-bit libraries.\n"
    "For 32-bit hosts run the 32-bit one: bin\\x86\\ovprobe.exe in the zip, or the one that\n"
    "the x86 MSI installs under Program Files (x86)\\Ledgra\\OVConnector.\n";
#else
const char kBitnessNote[] =
    "This is the 32-bit ovprobe: it sees the 32-bit registration and loads 32-bit libraries.\n"
    "For 64-bit hosts run the 64-bit one: bin\\x64\\ovprobe.exe in the zip, or the one that\n"
    "the x64 MSI installs under Program Files\\Ledgra\\OVConnector.\n";
#endif

}  // namespace

std::string UsageText() {
  return std::string(
             "Usage: ovprobe [options]\n"
             "Shows what the OVConnector colour table answers on this machine.\n"
             "\n"
             "  --category NAME     query this category (repeatable; default: Dialog and List)\n"
             "  --scheme NAME       switch the colour table to this scheme first (HighContrast and\n"
             "                      Dark from the SDK's tables, which the probe installs)\n"
             "  --dll PATH          load this library file directly instead of the registered class\n"
             "  --html FILE         also write a swatch page to FILE; - writes only the page, to\n"
             "                      standard output\n"
             "  --json              print the answers as JSON; a failure is in its \"error\" member\n"
             "  --system            show the system's high contrast and dark settings, the scheme\n"
             "                      they choose, and the contrast theme's colours and pairs\n"
             "  --color=WHEN        paint colour blocks: auto (on a terminal, unless NO_COLOR is\n"
             "                      set), always or never\n"
             "  --version           show the versions of ovprobe and of the connector it finds\n"
             "  --help, /?          show this text\n"
             "  --                  end of the options\n"
             "\n"
             "Exit codes: 0 done, 1 the connection failed, 2 bad arguments, 3 class not registered,\n"
             "4 library cannot be loaded, 5 unknown scheme, 6 a category has no colours,\n"
             "7 the library did not let go of its objects, 8 the swatch page cannot be written.\n"
             "\n") +
         kBitnessNote;
}

std::string UsageErrorSentence(const std::string& error) {
  return error + ". Try 'ovprobe --help'.";
}

// Adds the program's name and the full stop, so the sentences ParseArguments stores carry neither.
std::string UsageErrorText(const std::string& error) {
  return "ovprobe: " + error + ".\nTry 'ovprobe --help'.\n";
}
