#include "tools/ovprobe/version_text.h"

#include <windows.h>

#include <vector>

#include "ovconnector_version.h"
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
  if (!VerQueryValueW(data.data(), L"\\", &block, &length) || block == nullptr ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return std::string();
  }
  const VS_FIXEDFILEINFO* info = static_cast<const VS_FIXEDFILEINFO*>(block);
  if (info->dwSignature != VS_FFI_SIGNATURE) {
    return std::string();
  }
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) +
         "." + std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
         std::to_string(LOWORD(info->dwFileVersionLS));
}

std::string VersionText(const ProbeOptions& options) {
  std::string out = "ovprobe " OVCONNECTOR_VERSION_TEXT "\n";
  const std::wstring connector = options.dllPath.empty() ? RegisteredServerFile() : options.dllPath;
  if (connector.empty() || !IsExistingFile(connector)) {
    return out;
  }
  const std::string version = FileVersionOf(connector);
  out += "Connector: " + WideToUtf8(connector) +
         (version.empty() ? ", which has no file version\n" : ", file version " + version + "\n");
  return out;
}
