// The built DLL registered and unregistered by regsvr32, and the registry
// read back value by value, as the COM runtime and installers read it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "connector/base/guids.h"
#include "connector/ui/master_ui_connector_interface.h"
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

TEST_F(DllRegistrationTest, Regsvr32WritesEveryValueAsNarrowTextWithItsNul) {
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

}  // namespace
