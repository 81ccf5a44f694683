// ovprobe: shows what the OVConnector colour table answers on this machine,
// walking the road a host walks. See UsageText() for the options.
#include <windows.h>

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "tools/ovprobe/com_walk.h"
#include "tools/ovprobe/console.h"
#include "tools/ovprobe/file_address.h"
#include "tools/ovprobe/html_output.h"
#include "tools/ovprobe/json_output.h"
#include "tools/ovprobe/page_file.h"
#include "tools/ovprobe/probe_options.h"
#include "tools/ovprobe/system_colors.h"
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
  return PaintsColor(when, NoColorRequested(), IsTerminal(Stream::kOut)) &&
         AllowColorSequences(Stream::kOut);
}

std::string PageNotWrittenSentence(const std::wstring& path, DWORD error) {
  const std::string file = "\"" + WideToUtf8(path) + "\"";
  return "The swatch page could not be written to " + file + ": " + SystemErrorText(error, file) +
         ".";
}

int Run(const std::vector<std::wstring>& args) {
  const ParsedArguments parsed = ParseArguments(args);
  if (!parsed.error.empty()) {
    if (AsksForJson(args)) {
      ProbeReport refused;
      refused.Fail(kExitUsage, UsageErrorSentence(parsed.error));
      Write(Stream::kOut, FormatJson(refused));
    }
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
  if (options.system) {
    const SystemReport system = ReadSystemReport();
    Write(Stream::kOut, options.json ? FormatSystemJson(system) : FormatSystemText(system));
    return kExitOk;
  }
  // The page's file is opened first, so that a page that cannot be written
  // stops the run before anything is asked or printed.
  const bool pageToOut = PageToStandardOutput(options);
  const bool pageToFile = !options.htmlPath.empty() && !pageToOut;
  PageFile page;
  ProbeReport report;
  const DWORD pageError = pageToFile ? page.Open(options.htmlPath) : ERROR_SUCCESS;
  if (pageError != ERROR_SUCCESS) {
    report.Fail(kExitPageNotWritten, PageNotWrittenSentence(options.htmlPath, pageError));
  } else {
    report = WalkColorTable(options);
  }

  // The page is made only for a table that answered in the scheme asked for.
  const bool pageWanted = report.reachedTable && report.schemeApplied && !options.htmlPath.empty();
  bool pageWritten = false;
  if (pageToFile && pageWanted) {
    const DWORD error = page.Write(FormatHtml(report));
    pageWritten = error == ERROR_SUCCESS;
    if (!pageWritten) {
      report.Fail(kExitPageNotWritten, PageNotWrittenSentence(options.htmlPath, error));
    }
  } else {
    page.Abandon();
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
      // The address stands alone at the end of its line, to be copied whole.
      const std::wstring full = FullPath(options.htmlPath);
      Write(Stream::kOut, "\nSwatch page written to " + WideToUtf8(full) +
                              "\nOpen it in a browser: " + BrowserAddress(full) + "\n");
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
