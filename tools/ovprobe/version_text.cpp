/*
 * Builds the version text from files and the registry. VersionText picks one connector path, then
 * returns at the first case that applies: registered for the other bitness, not registered, file
 * gone, or file found. Only the last calls FileVersionOf, whose empty result is worded as having
 * no file version.
 */
#include "tools/ovprobe/version_text.h"

#include <windows.h>

#include <vector>

#include "ovconnector_version.h"
#include "tools/ovprobe/bitness.h"
#include "tools/ovprobe/server_files.h"
#include "tools/ovprobe/text_conversion.h"

std::string FileVersionOf(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) {
    return std::string();
  }
  std::vector<BYTE> data(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) {
    return std::string();
  }
  void* block = nullptr;
  UINT length = 0;
  // The root block is the fixed version record. The pointer leads into data, so that buffer must
  // outlive every use of info.
  if (!VerQueryValueW(data.data(), L"\\", &block, &length) || block == nullptr ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return std::string();
  }
  const VS_FIXEDFILEINFO* info = static_cast<const VS_FIXEDFILEINFO*>(block);
  if (info->dwSignature != VS_FFI_SIGNATURE) {
    return std::string();
  }
  // Each half holds two 16-bit numbers, high word first: 0x00010002 and 0x00030004 give 1.2.3.4.
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionLS));
}

std::string VersionText(const ProbeOptions& options) {
  std::string out = "ovprobe " OVCONNECTOR_VERSION_TEXT " (" + std::to_string(kProbeBits) +
                    "-bit)\n";
  const bool fromFile = !options.dllPath.empty();
  const std::wstring connector = fromFile ? options.dllPath : RegisteredServerFile();
  // Asked only when no path is known. A path given in the options is not empty, so it passes by
  // both registration messages and goes straight to the existence check.
  const std::string otherBitnessOnly = connector.empty() ? OtherBitnessOnlyText() : "";
  if (!otherBitnessOnly.empty()) {
    return out + "Connector: none registered for " + std::to_string(kProbeBits) + "-bit hosts. " +
           otherBitnessOnly + "\n";
  }
  if (connector.empty()) {
    return out + "Connector: none registered for the class " + ConnectorClassText() +
           "; register it with: " + RegisterCommand() + "\n";
  }
  if (!IsExistingFile(connector)) {
    const std::string file = "\"" + WideToUtf8(connector) + "\"";
    return out + (fromFile
                      ? "Connector: " + file + " does not exist\n"
                      : "Connector: the registered file " + file +
                            " does not exist; register it again with: " + RegisterCommand() + "\n");
  }
  const std::string version = FileVersionOf(connector);
  out += "Connector: " + WideToUtf8(connector) +
         (version.empty() ? ", which has no file version\n" : ", file version " + version + "\n");
  return out;
}
