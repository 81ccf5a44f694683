/*
 * Wraps the SDK's static scheme tables for the probe, which lists their names, installs them in a
 * colour table and looks up rows in them directly, so that the lookup gives the same answer
 * whether or not they were installed.
 */
#include "tools/ovprobe/sdk_schemes.h"

#include <windows.h>

#include "ovconnector/ovconnector_schemes.h"

std::vector<std::string> SdkSchemeNames() {
  std::vector<std::string> names;
  for (int i = 0; i < OvSchemeNames.count; ++i) {
    names.push_back(OvSchemeNames.rows[i].name);
  }
  return names;
}

bool NeedsSdkSchemes(const std::string& scheme) {
  return scheme == OV_SCHEME_HIGH_CONTRAST || scheme == OV_SCHEME_DARK;
}

void InstallSdkSchemes(IColorTable* table) {
  table->SetSchemeNameTable(&OvSchemeNames);
  table->SetPreloadTable(&OvSchemePreload);
  table->SetOnDemandTable(&OvSchemeOnDemand);
}

int SdkSystemColorOf(const std::string& scheme, const std::string& category, int index) {
  // A scheme or category missing from the preload table is looked for in the on-demand one. The
  // first row with the index decides: a fixed colour there returns -1 at once, just as no row at
  // all does.
  for (const SchemeTable* table : {&OvSchemePreload, &OvSchemeOnDemand}) {
    for (int s = 0; s < table->count; ++s) {
      if (scheme != table->rows[s].name) {
        continue;
      }
      for (int c = 0; c < table->rows[s].count; ++c) {
        const CategoryColors& colors = table->rows[s].rows[c];
        if (category != colors.name) {
          continue;
        }
        for (int r = 0; r < colors.count; ++r) {
          if (static_cast<int>(colors.rows[r].index) == index) {
            return colors.rows[r].param.kind == OV_COLOR_KIND_SYSTEM
                       ? static_cast<int>(colors.rows[r].param.value)
                       : -1;
          }
        }
      }
    }
  }
  return -1;
}

int BackgroundIndexOf(const std::string& category) {
  return category == "Dialog" ? 1 : category == "List" ? 2 : 0;
}
