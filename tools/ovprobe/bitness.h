// A probe loads only library files of its own bitness, as a host does: which
// bitness a file is, and where the probe of the other bitness is.
#pragma once

#include <string>

// The package's name for the architecture (its folders bin\x86, bin\x64 and
// its installers' names) beside the bitness.
#ifdef _WIN64
const int kProbeBits = 64;
const char kProbeArchitecture[] = "x64";
#else
const int kProbeBits = 32;
const char kProbeArchitecture[] = "x86";
#endif
const int kOtherBits = 96 - kProbeBits;

// 32 or 64 for a Windows image (read from its PE header), 0 for a file that
// is none or cannot be read.
int ImageBits(const std::wstring& path);

// The ovprobe.exe of the other bitness when it lies where a build tree
// (build\win32, build\win64) or the package (bin\x86, bin\x64) puts it
// beside this one; empty otherwise.
std::wstring OtherProbe();
