// The SDK's three schemes (ovconnector_schemes.h) as the probe uses them: it
// is a host, so it installs them in its colour table to answer a scheme the
// built-in data does not have, and reads their rows to tell a live system
// colour from a fixed one.
#pragma once

#include <string>
#include <vector>

#include "ovconnector/ovconnector.h"

// "Normal", "HighContrast", "Dark", in the tables' order.
std::vector<std::string> SdkSchemeNames();

// Whether the scheme is one that only the SDK's tables hold (HighContrast,
// Dark): a probe asked for it installs them first.
bool NeedsSdkSchemes(const std::string& scheme);

// Installs the SDK's name, preload and on-demand tables in the table. They
// take effect at its next load (SetScheme with another name, or Initialize).
void InstallSdkSchemes(IColorTable* table);

// The system colour index that a row of the SDK's tables reads, or -1 when
// the row is a fixed colour or not in the tables.
int SdkSystemColorOf(const std::string& scheme, const std::string& category, int index);

// The index a built-in category paints its background with (1 for Dialog, 2
// for List), or 0 for a category the SDK does not know.
int BackgroundIndexOf(const std::string& category);
