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
#include "tools/ovprobe/text_conversion.h"
#include "tools/ovprobe/text_output.h"

namespace {

bool PaintBlocks(ColorWhen when) {
  switch (when) {
    case ColorWhen::kAlways:
      AllowColorSequences(Stream::kOut);
      return true;
    case ColorWhen::kNever:
      return false;
    case ColorWhen::kAuto:
      break;
  }
  return IsTerminal(Stream::kOut) && AllowColorSequences(Stream::kOut);
}

int Run(const std::vector<std::wstring>& args) {
  const ParsedArguments parsed = ParseArguments(args);
  if (!parsed.error.empty()) {
    Write(Stream::kErr, "ovprobe: " + parsed.error + ".\n" + UsageText());
    return kExitUsage;
  }
  if (parsed.help) {
    Write(Stream::kOut, UsageText());
    return kExitOk;
  }
  const ProbeOptions& options = parsed.options;
  ProbeReport report = WalkColorTable(options);

  // The page is written only for a table that answered in the scheme asked for.
  const bool pageWanted = report.reachedTable && report.schemeApplied && !options.htmlPath.empty();
  const bool pageWritten = pageWanted && WriteTextFile(options.htmlPath, FormatHtml(report));
  if (pageWanted && !pageWritten) {
    report.Fail(kExitPageNotWritten,
                "The swatch page could not be written to \"" + WideToUtf8(options.htmlPath) + "\".");
  }
  if (report.reachedTable) {
    Write(Stream::kOut, options.json ? FormatJson(report) : FormatText(report, PaintBlocks(options.color)));
  }
  if (pageWritten && !options.json) {
    Write(Stream::kOut, "\nSwatch page written to " + WideToUtf8(options.htmlPath) + "\n");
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
