// The library files a probe of the registered class is about: the file the
// registration names, and the OVConnector.dll that sits beside ovprobe.exe
// (the one a user most likely means to register).
#pragma once

#include <windows.h>

#include <string>

// The connector's CLSID as the registry writes it, in braces.
std::string ConnectorClassText();

// The file named by the connector class's InprocServer32 key, with
// environment variables expanded; empty when the class is not registered.
// `view` 0 reads the probe's own registry view, as a host's CoCreateInstance
// does; KEY_WOW64_32KEY or KEY_WOW64_64KEY reads that one.
std::wstring RegisteredServerFile(REGSAM view = 0);

// The file the class is registered with in the other bitness's registry
// view (64-bit Windows keeps the two apart); empty when there is none, or
// when the system has one view only.
std::wstring OtherBitnessServerFile();

// When the class is registered for the other bitness only, what that means
// for hosts of this one and what fixes it, ending in the command that
// registers a library of this bitness; empty otherwise.
std::string OtherBitnessOnlyText();

// The full path of OVConnector.dll in ovprobe.exe's own folder; empty when
// there is none.
std::wstring ServerBesideProbe();

// True when the path names a file (not a folder) that exists.
bool IsExistingFile(const std::wstring& path);

// The command that registers the connector, ready to paste into the shell
// that runs the probe: regsvr32 with the library beside the probe when there
// is one, else with the bare file name.
std::string RegisterCommand();
