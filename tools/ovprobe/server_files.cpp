/*
 * Finds the connector library through the registry and beside the program, and words the messages
 * that tell a user how to register it. RegisteredServerFile does the registry reading, and
 * OtherBitnessServerFile calls it with the opposite view flag. OtherBitnessOnlyText builds its
 * message from that result and RegisterCommand, which prefers the library that ServerBesideProbe
 * finds. The file lookups report failure as an empty string.
 */
#include "tools/ovprobe/server_files.h"

#include <windows.h>

#include <vector>

#include "connector/base/guids.h"
#include "connector/com/handles.h"
#include "tools/ovprobe/bitness.h"
#include "tools/ovprobe/pasteable_command.h"
#include "tools/ovprobe/text_conversion.h"

namespace {

// The first call returns the size needed, terminating zero included, and the second fills the
// buffer. If either fails, the text comes back unexpanded.
std::wstring Expanded(const std::wstring& text) {
  const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (size == 0) {
    return text;
  }
  std::vector<wchar_t> buffer(size);
  if (ExpandEnvironmentStringsW(text.c_str(), buffer.data(), size) == 0) {
    return text;
  }
  return std::wstring(buffer.data());
}

}  // namespace

std::string ConnectorClassText() {
  wchar_t text[40] = {};
  StringFromGUID2(CLSID_OVConnector, text, 40);
  return WideToUtf8(text);
}

std::wstring RegisteredServerFile(REGSAM view) {
  wchar_t clsid[40] = {};
  StringFromGUID2(CLSID_OVConnector, clsid, 40);
  const std::wstring path = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
  UniqueHKey key;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE | view, key.Put()) !=
      ERROR_SUCCESS) {
    // A failed open hands out no key, whatever it left in the slot.
    static_cast<void>(key.Detach());
    return std::wstring();
  }
  DWORD type = 0;
  DWORD bytes = 0;
  // This call fetches only type and size, so that the buffer can be fitted to the value: 20 bytes
  // give 10 characters plus the spare one. Other types and a value of no bytes count as not
  // registered.
  if (RegQueryValueExW(key.Get(), nullptr, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || bytes == 0) {
    return std::wstring();
  }
  // One spare character: a stored value need not end in a zero.
  std::vector<wchar_t> value(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key.Get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                       &bytes) != ERROR_SUCCESS) {
    return std::wstring();
  }
  const std::wstring file(value.data());
  return type == REG_EXPAND_SZ ? Expanded(file) : file;
}

std::wstring ServerBesideProbe() {
  wchar_t program[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, program, MAX_PATH);
  // A path that does not fit is cut and returns MAX_PATH, so that length means failure, not a
  // usable path.
  if (length == 0 || length >= MAX_PATH) {
    return std::wstring();
  }
  std::wstring path(program, length);
  const std::wstring::size_type slash = path.find_last_of(L"\\/");
  path = (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) +
         L"OVConnector.dll";
  return IsExistingFile(path) ? path : std::wstring();
}

bool IsExistingFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string RegisterCommand() {
  const std::wstring beside = ServerBesideProbe();
  return PasteableCommand(CurrentShell(), "regsvr32",
                          {beside.empty() ? "OVConnector.dll" : WideToUtf8(beside)});
}

std::wstring OtherBitnessServerFile() {
  // A 32-bit probe reads the 64-bit view only on 64-bit Windows; elsewhere
  // the flag would read its own view again.
  if (kProbeBits == 32) {
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) {
      return std::wstring();
    }
  }
  // A 64-bit probe needs no check first, as it runs only on 64-bit Windows, where the 32-bit view
  // exists.
  return RegisteredServerFile(kProbeBits == 32 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY);
}

// Looks at the other view alone, so call it only after RegisteredServerFile has found nothing in
// the probe's own; otherwise the "only" in the text would be untrue.
std::string OtherBitnessOnlyText() {
  const std::wstring other = OtherBitnessServerFile();
  if (other.empty()) {
    return std::string();
  }
  const std::string mine = std::to_string(kProbeBits) + "-bit";
  return "The connector class " + ConnectorClassText() + " is registered for " +
         std::to_string(kOtherBits) + "-bit hosts only (\"" + WideToUtf8(other) + "\"), not for " +
         mine + " hosts such as this " + mine + " ovprobe; for them install the " +
         kProbeArchitecture + " MSI or register the " + mine +
         " library with: " + RegisterCommand();
}
