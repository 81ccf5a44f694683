// The built DLL registered and unregistered by regsvr32, and the registry
// read back value by value, as the COM runtime and installers read it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "connector/base/guids.h"
#include "connector/com/handles.h"
#include "connector/com/owned_ref.h"
#include "loaded_dll.h"
#include "ovconnector/ovconnector.h"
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
// functions sees it; empty when it is absent. The wide reader's buffer is
// poisoned, not zeroed, and `bytes` gets the byte count that the registry
// gives for the value, so that a value stored without its NUL, or with a
// wrong length, shows.
std::wstring RegisteredServerPathW(DWORD* bytes) {
  *bytes = 0;
  UniqueHKey key;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, REGISTERED_CLASS_KEY "\\InProcServer32", 0, KEY_READ,
                    key.Put()) != ERROR_SUCCESS) {
    return std::wstring();
  }
  wchar_t path[2 * MAX_PATH];
  std::memset(path, 0x55, sizeof path);
  DWORD size = sizeof path;
  if (RegQueryValueExW(key.Get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(path),
                       &size) != ERROR_SUCCESS) {
    return std::wstring();
  }
  *bytes = size;
  // Up to the first NUL within what was written.
  const size_t written = size / sizeof path[0];
  size_t length = 0;
  while (length < written && path[length] != L'\0') {
    ++length;
  }
  return std::wstring(path, length);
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
      {L"\u65E5\u672C\u8A9E", false},   // Japanese, "nihongo": "???" in 1252
      {L"\u0141\u00F3d\u017A", false},  // Polish, "Lodz": best fit gives another folder
      {L"Caf\u00E9 with spaces", true},
  };
  const ApartmentScope apartment =
      ApartmentScope::Adopt(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  ASSERT_TRUE(apartment);
  for (const Case& row : cases) {
    const std::wstring path = CopyOfTheDllIn(row.folder);
    SCOPED_TRACE(Utf8(path));
    ASSERT_EQ(RunRegsvr32(path, false), 0u);
    DWORD bytes = 0;
    EXPECT_EQ(Utf8(RegisteredServerPathW(&bytes)), Utf8(path)) << "registered path (as UTF-8)";
    EXPECT_EQ(bytes, (path.size() + 1) * sizeof(wchar_t)) << "the path's byte count, NUL included";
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

// A folder nested under the build's files until the DLL's full path has
// exactly `length` characters; made (and removed) through the "\\?\\" form,
// which the file functions take beyond the usual 260 characters.
class DeepCopyOfTheDll {
 public:
  explicit DeepCopyOfTheDll(size_t length) {
    const std::wstring base = BuiltDllPath().substr(0, BuiltDllPath().rfind(L'\\')) + L"\\deep";
    const std::wstring file = L"\\OVConnector.dll";
    std::wstring folder = base;
    m_folders.push_back(folder);
    // Folders of at most 100 characters each, the last one making up the rest.
    while (folder.size() + file.size() < length) {
      const size_t room = length - folder.size() - file.size() - 1;
      folder += L"\\" + std::wstring(room < 100 ? room : 100, L'd');
      m_folders.push_back(folder);
    }
    for (const std::wstring& each : m_folders) {
      CreateDirectoryW((L"\\\\?\\" + each).c_str(), nullptr);
    }
    m_path = folder + file;
    EXPECT_EQ(m_path.size(), length);
    EXPECT_TRUE(CopyFileW(BuiltDllPath().c_str(), (L"\\\\?\\" + m_path).c_str(), FALSE))
        << "cannot copy the DLL, error " << GetLastError();
  }
  ~DeepCopyOfTheDll() {
    DeleteFileW((L"\\\\?\\" + m_path).c_str());
    for (auto each = m_folders.rbegin(); each != m_folders.rend(); ++each) {
      RemoveDirectoryW((L"\\\\?\\" + *each).c_str());
    }
  }
  const std::wstring& Path() const { return m_path; }

 private:
  std::vector<std::wstring> m_folders;  // outermost first
  std::wstring m_path;
};

// A library whose full path does not fit the platform's 260 characters,
// its NUL included, cannot name itself: registering it would register a
// server that does not exist, so it registers nothing and says so. One
// character shorter, it registers as usual.
TEST_F(DllRegistrationTest, FromAFolderPathTooLongToNameItRegistersNothing) {
  const struct {
    size_t length;  // of the DLL's full path
    HRESULT want;
  } cases[] = {{MAX_PATH - 1, S_OK}, {MAX_PATH, SELFREG_E_CLASS}, {MAX_PATH + 40, SELFREG_E_CLASS}};
  for (const auto& row : cases) {
    SCOPED_TRACE("a full path of " + std::to_string(row.length) + " characters");
    for (const char* key : kRegisteredKeys) {
      ASSERT_FALSE(KeyExists(key)) << key << " is registered before the case";
    }
    const DeepCopyOfTheDll copy(row.length);
    {
      LoadedDll dll((L"\\\\?\\" + copy.Path()).c_str());
      ASSERT_NE(dll.Module(), nullptr) << "cannot load the copy, error " << GetLastError();
      const auto registerServer = dll.ExportAs<LoadedDll::PlainExportFn>("DllRegisterServer");
      ASSERT_NE(registerServer, nullptr);
      EXPECT_EQ(registerServer(), row.want);
      if (row.want == S_OK) {
        DWORD bytes = 0;
        EXPECT_EQ(Utf8(RegisteredServerPathW(&bytes)), Utf8(copy.Path()))
            << "registered path (as UTF-8)";
        const auto unregisterServer = dll.ExportAs<LoadedDll::PlainExportFn>("DllUnregisterServer");
        ASSERT_NE(unregisterServer, nullptr);
        unregisterServer();
      }
    }
    for (const char* key : kRegisteredKeys) {
      EXPECT_FALSE(KeyExists(key)) << key << " is left behind";
    }
  }
}

// The view of the other bitness: the 64-bit one for a 32-bit program under
// WoW64, the 32-bit one for a 64-bit program; 0 on a system with one view.
REGSAM OtherView() {
  if (sizeof(void*) == 8) {
    return KEY_WOW64_32KEY;
  }
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64 ? KEY_WOW64_64KEY : 0;
}

// The class keys that the library of the other bitness writes in its own
// view, written there directly: this test is about this bitness's library
// meeting them, whichever build came first.
class OtherBitnessRegistration {
 public:
  explicit OtherBitnessRegistration(REGSAM view) : m_view(view) {
    const std::string server = BuiltDllPathA() + ".other-bitness";
    for (const char* key : m_keys) {
      UniqueHKey created;
      EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE | m_view, nullptr,
                                created.Put(), nullptr),
                ERROR_SUCCESS)
          << key;
      if (key == m_keys[1]) {
        RegSetValueExA(created.Get(), nullptr, 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(server.c_str()),
                       static_cast<DWORD>(server.size() + 1));
      }
    }
  }
  ~OtherBitnessRegistration() {
    for (int i = 1; i >= 0; --i) {
      RegDeleteKeyExA(HKEY_CLASSES_ROOT, m_keys[i], m_view, 0);
    }
    // The ProgID's keys were kept for it; they go with it.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "Ledgra.OVConnector\\CLSID");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "Ledgra.OVConnector");
  }

 private:
  const char* const m_keys[2] = {REGISTERED_CLASS_KEY, REGISTERED_CLASS_KEY "\\InProcServer32"};
  REGSAM m_view;
};

TEST_F(DllRegistrationTest, UnregisteringBesideTheOtherBitnessKeepsItsClassAndTheSharedProgId) {
  const REGSAM otherView = OtherView();
  if (otherView == 0) {
    GTEST_SKIP() << "a system with one registry view";
  }
  ASSERT_EQ(RunRegsvr32(false), 0u);
  const OtherBitnessRegistration other(otherView);
  ASSERT_TRUE(OtherBitnessRegistered());
  ASSERT_EQ(RunRegsvr32(true), 0u);
  for (const char* key : kRegisteredKeys) {
    const bool shared = std::strncmp(key, "CLSID\\", 6) != 0;
    EXPECT_EQ(KeyExists(key), shared) << key << " in this program's view";
  }
  EXPECT_TRUE(KeyExists(REGISTERED_CLASS_KEY "\\InProcServer32", otherView))
      << "the other bitness's server key";
  char clsid[64] = {};
  LONG size = sizeof clsid;
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "Ledgra.OVConnector\\CLSID", clsid, &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(clsid, "{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}") << "the shared ProgID's class";
}

}  // namespace
