// The built DLL registered and unregistered by regsvr32, and the registry
// read back value by value, as the COM runtime and installers read it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "connector/base/guids.h"
#include "connector/com/handles.h"
#include "connector/com/owned_ref.h"
#include "connector/ui/master_ui_connector_interface.h"
#include "connector/ui/ui_connector_interface.h"
#include "registered_dll.h"
#include "tests/support/expected_registration.h"

namespace {

// Whether the key exists in the program's own registry view, or in the one
// that `view` names (KEY_WOW64_32KEY or KEY_WOW64_64KEY).
bool KeyExists(const char* path, REGSAM view = 0) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

// Whether the DLL of the other bitness is registered in its own registry
// view (64-bit Windows keeps HKEY_CLASSES_ROOT\CLSID apart for each). While
// it is, unregistering this one leaves the keys that both views share.
bool OtherBitnessRegistered() {
  REGSAM otherView = KEY_WOW64_32KEY;
  if (sizeof(void*) == 4) {
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64) || !wow64) {
      return false;
    }
    otherView = KEY_WOW64_64KEY;
  }
  return KeyExists(REGISTERED_CLASS_KEY "\\InProcServer32", otherView);
}

// The full path of the built DLL in the narrow text the registry holds.
std::string BuiltDllPathA() {
  char path[MAX_PATH];
  const DWORD length = GetFullPathNameA("OVConnector.dll", MAX_PATH, path, nullptr);
  return std::string(path, length);
}

class DllRegistrationTest : public ::testing::Test {
 protected:
  void TearDown() override { RunRegsvr32(true); }
};

// Under the prefix's ANSI code page 1252, which cannot hold the Japanese
// description, a wide reader still gets its true text.
TEST_F(DllRegistrationTest, Regsvr32WritesEveryValueAsTextWithItsNul) {
  ASSERT_EQ(GetACP(), 1252u) << "the description is checked under a code page without Japanese";
  ASSERT_EQ(RunRegsvr32(false), 0u);
  for (const ExpectedRegistryValue& want : ExpectedRegistryValues(BuiltDllPathA())) {
    ExpectRegisteredValue(want);
  }
}

TEST_F(DllRegistrationTest, Regsvr32UnregisterRemovesAllFiveKeysAndTheClassWithThem) {
  ASSERT_EQ(RunRegsvr32(false), 0u);
  for (const char* key : kRegisteredKeys) {
    EXPECT_TRUE(KeyExists(key)) << key;
  }
  // DllUnregisterServer answers S_FALSE (the shared InProcServer32 key is
  // deleted once of its two rows), which is success to regsvr32.
  ASSERT_EQ(RunRegsvr32(true), 0u);
  // The class keys are this view's own; the ProgID's are shared by both.
  const bool keepShared = OtherBitnessRegistered();
  for (const char* key : kRegisteredKeys) {
    const bool shared = std::strncmp(key, "CLSID\\", 6) != 0;
    EXPECT_EQ(KeyExists(key), keepShared && shared)
        << key << (keepShared ? ", with the other bitness registered" : "");
  }
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  void* master = reinterpret_cast<void*>(static_cast<uintptr_t>(0xdeadbeef));
  EXPECT_EQ(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IMasterUIConnector,
                             &master),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(master, nullptr);
  CoUninitialize();
}

// The registered server path as a reader of the wide or of the ANSI registry
// functions sees it; empty when it is absent.
std::wstring RegisteredServerPathW() {
  UniqueHKey key;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, REGISTERED_CLASS_KEY "\\InProcServer32", 0, KEY_READ,
                    key.put()) != ERROR_SUCCESS) {
    return std::wstring();
  }
  wchar_t path[2 * MAX_PATH] = {};
  DWORD size = sizeof path - sizeof path[0];
  return RegQueryValueExW(key.get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(path),
                          &size) == ERROR_SUCCESS
             ? std::wstring(path)
             : std::wstring();
}

std::string RegisteredServerPathA() {
  char path[2 * MAX_PATH] = {};
  LONG size = sizeof path;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, REGISTERED_CLASS_KEY "\\InProcServer32", path, &size) !=
      ERROR_SUCCESS) {
    return std::string();
  }
  return path;
}

std::string Utf8(const std::wstring& text) {
  char bytes[4 * MAX_PATH] = {};
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
  return bytes;
}

// A copy of the built DLL in a folder of the given name, beside the build's
// files, under a parent whose name has spaces; its full path.
std::wstring CopyOfTheDllIn(const wchar_t* folder) {
  const std::wstring parent = BuiltDllPath().substr(0, BuiltDllPath().rfind(L'\\')) +
                              L"\\registered from here";
  const std::wstring directory = parent + L"\\" + folder;
  CreateDirectoryW(parent.c_str(), nullptr);
  CreateDirectoryW(directory.c_str(), nullptr);
  const std::wstring path = directory + L"\\OVConnector.dll";
  EXPECT_TRUE(CopyFileW(BuiltDllPath().c_str(), path.c_str(), FALSE))
      << "cannot copy the DLL to " << Utf8(path) << ", error " << GetLastError();
  return path;
}

// From a folder whose name the ANSI code page (here 1252) cannot hold, or holds
// only approximately, registration names the library's file exactly, and the
// COM runtime loads that very file; a folder whose name it holds keeps the
// same ANSI bytes as ever.
TEST_F(DllRegistrationTest, RegistersItsTruePathFromAnyFolder) {
  ASSERT_EQ(GetACP(), 1252u) << "the cases are written for the prefix's ANSI code page 1252";
  struct Case {
    const wchar_t* folder;
    bool convertsExactly;
  };
  const Case cases[] = {
      {L"\u65E5\u672C\u8A9E", false},  // Japanese, "nihongo": "???" in 1252
      {L"\u0141\u00F3d\u017A", false},  // Polish, "Lodz": best fit gives another folder
      {L"Caf\u00E9 with spaces", true},
  };
  const ApartmentScope apartment(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  ASSERT_TRUE(apartment);
  for (const Case& row : cases) {
    const std::wstring path = CopyOfTheDllIn(row.folder);
    SCOPED_TRACE(Utf8(path));
    ASSERT_EQ(RunRegsvr32(path, false), 0u);
    EXPECT_EQ(Utf8(RegisteredServerPathW()), Utf8(path)) << "registered path (as UTF-8)";
    if (row.convertsExactly) {
      char ansi[2 * MAX_PATH] = {};
      WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, ansi, sizeof ansi, nullptr, nullptr);
      EXPECT_EQ(RegisteredServerPathA(), std::string(ansi)) << "the ANSI bytes changed";
    }
    // The UI connector reports the instance handle of the file it lives in.
    OwnedRef<IUIConnector> ui;
    EXPECT_EQ(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IUIConnector,
                               ui.PutVoid()),
              S_OK);
    if (ui) {
      wchar_t loaded[MAX_PATH] = {};
      GetModuleFileNameW(reinterpret_cast<HMODULE>(ui->GetInstanceHandle()), loaded, MAX_PATH);
      EXPECT_EQ(Utf8(loaded), Utf8(path)) << "the COM runtime loaded another file";
    }
    ui.Reset();
    EXPECT_EQ(RunRegsvr32(path, true), 0u);
  }
}

}  // namespace
