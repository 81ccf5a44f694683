// The library files a probe of the registered class is about: the file the
// registration names, and the OVConnector.dll that sits beside ovprobe.exe
// (the one a user most likely means to register).
#pragma once

#include <string>

// The connector's CLSID as the registry writes it, in braces.
std::string ConnectorClassText();

// The file named by the connector class's InprocServer32 key, with
// environment variables expanded; empty when the class is not registered.
std::wstring RegisteredServerFile();

// The full path of OVConnector.dll in ovprobe.exe's own folder; empty when
// there is none.
std::wstring ServerBesideProbe();

// True when the path names a file (not a folder) that exists.
bool IsExistingFile(const std::wstring& path);

// The command that registers the connector, ready to paste into the shell
// that runs the probe: regsvr32 with the library beside the probe when there
// is one, else with the bare file name.
std::string RegisterCommand();
