// What one run of ovprobe learned from the colour table, as plain data: the
// walk fills it and releases every object before anything is printed. Texts
// are UTF-8.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tools/ovprobe/exit_codes.h"

// The highest colour index a host asks for; indices run from 1.
const int kHighestColorIndex = 128;

struct SchemeRow {
  std::string name;
  std::string displayName;
};

struct ColorRow {
  int index;
  COLORREF color;
  int systemColor = -1;  // the live system colour the row reads, or -1 (the page's mark)
};

struct CategoryReport {
  std::string name;
  std::vector<ColorRow> colors;  // ascending by index, only those that answered
};

// One column of the swatch page: a scheme of the SDK's tables, as the
// library answered it.
struct SchemePage {
  std::string name;
  std::string displayName;
  bool loaded = false;  // false: SetScheme refused it, and it has no colours
  std::vector<CategoryReport> categories;
};

struct ProbeFailure {
  ExitCode code;
  // One line: a plain sentence ending in a full stop, or ending in the
  // command that fixes the failure, ready to paste (and so with no stop).
  std::string sentence;
};

struct ProbeReport {
  std::string source;  // where the connector came from, for the reader
  bool reachedTable = false;
  bool schemeApplied = true;  // false: the requested scheme was refused
  std::string schemeRefusal;  // when it was, why, as a clause ("no scheme named ...")
  std::vector<SchemeRow> schemes;
  std::string defaultScheme;
  std::string currentScheme;
  std::vector<CategoryReport> categories;
  std::vector<SchemePage> pageSchemes;  // for the swatch page only
  std::vector<ProbeFailure> failures;   // in the order they happened

  void Fail(ExitCode code, const std::string& sentence) {
    failures.push_back(ProbeFailure{code, sentence});
  }
  // The display name of a scheme in the table's list; empty when it is not
  // in the list.
  std::string DisplayNameOf(const std::string& scheme) const {
    for (const SchemeRow& row : schemes) {
      if (row.name == scheme) {
        return row.displayName;
      }
    }
    return std::string();
  }
  // The first failure decides the exit code.
  int ExitStatus() const { return failures.empty() ? kExitOk : failures.front().code; }
};
