// ovprobe: shows what the OVConnector colour table answers on this machine,
// walking the road a host walks. See UsageText() for the options.
#include <windows.h>

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "tools/ovprobe/com_walk.h"
#include "tools/ovprobe/console.h"
#include "tools/ovprobe/html_output.h"
#include "tools/ovprobe/json_output.h"
#include "tools/ovprobe/probe_options.h"
#include "tools/ovprobe/system_error.h"
#include "tools/ovprobe/text_conversion.h"
#include "tools/ovprobe/text_output.h"
#include "tools/ovprobe/version_text.h"

namespace {

// NO_COLOR set to any text but the empty one asks for no colour.
bool NoColorRequested() {
  wchar_t first[2] = {};
  return GetEnvironmentVariableW(L"NO_COLOR", first, 2) > 0;
}

bool PaintBlocks(ColorWhen when) {
  return PaintsColor(when, NoColorRequested(), IsTerminal(Stream::kOut)) && AllowColorSequences(Stream::kOut);
}

int Run(const std::vector<std::wstring>& args) {
  const ParsedArguments parsed = ParseArguments(args);
  if (!parsed.error.empty()) {
    Write(Stream::kErr, UsageErrorText(parsed.error));
    return kExitUsage;
  }
  if (parsed.help) {
    Write(Stream::kOut, UsageText());
    return kExitOk;
  }
  const ProbeOptions& options = parsed.options;
  if (parsed.version) {
    Write(Stream::kOut, VersionText(options));
    return kExitOk;
  }
  ProbeReport report = WalkColorTable(options);

  // The page is made only for a table that answered in the scheme asked for.
  const bool pageWanted = report.reachedTable && report.schemeApplied && !options.htmlPath.empty();
  const bool pageToOut = PageToStandardOutput(options);
  bool pageWritten = false;
  if (pageWanted && !pageToOut) {
    const DWORD error = WriteTextFile(options.htmlPath, FormatHtml(report));
    pageWritten = error == ERROR_SUCCESS;
    if (!pageWritten) {
      report.Fail(kExitPageNotWritten, "The swatch page could not be written to \"" +
                                           WideToUtf8(options.htmlPath) + "\": " + SystemErrorText(error) + ".");
    }
  }

  // JSON is written whatever happened, so that a script always finds the
  // failure in the document; the page on standard output stands alone there.
  if (options.json) {
    Write(Stream::kOut, FormatJson(report));
  } else if (pageToOut) {
    if (pageWanted) {
      WriteDocument(Stream::kOut, FormatHtml(report));
    }
  } else if (report.reachedTable) {
    Write(Stream::kOut, FormatText(report, PaintBlocks(options.color)));
    if (pageWritten) {
      Write(Stream::kOut, "\nSwatch page written to " + WideToUtf8(options.htmlPath) + "\n");
    }
  }
  for (const ProbeFailure& failure : report.failures) {
    Write(Stream::kErr, "ovprobe: " + failure.sentence + "\n");
  }
  return report.ExitStatus();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  try {
    return Run(std::vector<std::wstring>(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const std::bad_alloc&) {
    Write(Stream::kErr, "ovprobe: there was not enough memory to finish.\n");
  } catch (const std::exception&) {
    Write(Stream::kErr, "ovprobe: an unexpected error stopped the probe.\n");
  }
  return kExitConnectionFailed;
}
