// DllRegisterServer and DllUnregisterServer over the platform layer's
// in-memory HKEY_CLASSES_ROOT, whose n-th call can be made to fail. (On
// Windows the built DLL is registered with regsvr32 and read back from the
// real registry by the outside tests.)
#ifndef _WIN32

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "connector/module/exports.h"
#include "pal/test_hooks.h"
#include "tests/support/expected_registration.h"
#include "tests/support/module_lock_test.h"

namespace {

const char kLibraryPath[] = "C:\\Program Files\\Ledgra\\OVConnector.dll";

bool HasKey(const std::string& path) {
  const std::vector<std::string> keys = PalRegistryKeys();
  return std::find(keys.begin(), keys.end(), path) != keys.end();
}

// Creates a key (and its parents) outside the library, as other software
// would have left it.
void CreateKey(const char* path) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, path, &key), ERROR_SUCCESS) << path;
  RegCloseKey(key);
}

void SetString(const char* path, const char* name, const char* text) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, path, &key), ERROR_SUCCESS) << path;
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                 static_cast<DWORD>(std::strlen(text) + 1));
  RegCloseKey(key);
}

class RegistrationTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    PalRegistryReset();
    PalSetLibraryFileName(nullptr);
    // A system has the CLSID key and other classes under it; neither belongs
    // to this library's rows.
    CreateKey("CLSID\\{00000000-1111-2222-3333-444444444444}\\InProcServer32");
  }
  void TearDown() override {
    EXPECT_EQ(PalRegistryOpenHandles(), 0) << "a registry key was left open";
    PalRegistryReset();
    PalSetLibraryFileName(nullptr);
    ModuleTest::TearDown();
  }

  void ExpectRegistered(const std::string& libraryPath) {
    for (const char* key : kRegisteredKeys) {
      EXPECT_TRUE(HasKey(key)) << key;
    }
    for (const ExpectedRegistryValue& value : ExpectedRegistryValues(libraryPath)) {
      ExpectRegisteredValue(value);
    }
    ExpectForeignKeysKept();
  }

  void ExpectNoTableKeys() {
    for (const char* key : kRegisteredKeys) {
      EXPECT_FALSE(HasKey(key)) << key;
    }
    ExpectForeignKeysKept();
  }

  static void ExpectForeignKeysKept() {
    EXPECT_TRUE(HasKey("CLSID\\{00000000-1111-2222-3333-444444444444}\\InProcServer32"));
  }
};

TEST_F(RegistrationTest, RegisteringWritesFiveKeysAndSixValuesWithTheLibrarysPath) {
  const size_t keysBefore = PalRegistryKeys().size();
  EXPECT_EQ(DllRegisterServer(), S_OK);
  ExpectRegistered(kLibraryPath);
  EXPECT_EQ(PalRegistryKeys().size(), keysBefore + 5) << "only the table's keys were added";
}

TEST_F(RegistrationTest, RegisteringAgainOverwritesTheValuesInTheKeysThatAreThere) {
  SetString(REGISTERED_CLASS_KEY "\\InProcServer32", nullptr, "C:\\Old\\Place\\OVConnector.dll");
  SetString(REGISTERED_CLASS_KEY "\\InProcServer32", "ThreadingModel", "Both");
  EXPECT_EQ(DllRegisterServer(), S_OK);
  EXPECT_EQ(DllRegisterServer(), S_OK);
  ExpectRegistered(kLibraryPath);
}

TEST_F(RegistrationTest, UnregisteringDeletesSubkeysBeforeParentsAndAnswersSFalse) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  // The shared InProcServer32 key goes at its second row, so its first
  // deletion fails: with this table the answer is never S_OK.
  EXPECT_EQ(DllUnregisterServer(), S_FALSE);
  ExpectNoTableKeys();
  EXPECT_EQ(DllUnregisterServer(), S_FALSE) << "with nothing registered";
  ExpectNoTableKeys();
}

TEST_F(RegistrationTest, AParentWithAForeignSubkeyStaysAndEverythingElseGoes) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  CreateKey("Ledgra.OVConnector\\CurVer");
  EXPECT_EQ(DllUnregisterServer(), S_FALSE);
  EXPECT_TRUE(HasKey("Ledgra.OVConnector\\CurVer"));
  EXPECT_TRUE(HasKey("Ledgra.OVConnector"));
  EXPECT_FALSE(HasKey("Ledgra.OVConnector\\CLSID"));
  for (const char* key : {REGISTERED_CLASS_KEY, REGISTERED_CLASS_KEY "\\InProcServer32",
                          REGISTERED_CLASS_KEY "\\ProgID"}) {
    EXPECT_FALSE(HasKey(key)) << key << ": the rows after a failed deletion are still processed";
  }
}

// Registration makes three calls a row (create, set, close). Whichever of
// them fails, no half registration stays behind: every key of the table is
// deleted, the keys of an earlier registration included, except a parent that
// keeps a foreign subkey. A failed close does not stop registration.
TEST_F(RegistrationTest, AFailingRegistryCallRollsTheWholeTableBack) {
  const int kCallsPerRow = 3;
  for (bool registeredBefore : {false, true}) {
    for (int call = 1; call <= 6 * kCallsPerRow; ++call) {
      const int row = (call - 1) / kCallsPerRow + 1;
      const int step = (call - 1) % kCallsPerRow;  // 0 create, 1 set, 2 close
      SCOPED_TRACE("registry call " + std::to_string(call) + " (row " + std::to_string(row) + ", " +
                   (step == 0   ? "create"
                    : step == 1 ? "set"
                                : "close") +
                   ")" + (registeredBefore ? ", over an earlier registration" : ""));
      PalRegistryReset();
      CreateKey("CLSID\\{00000000-1111-2222-3333-444444444444}\\InProcServer32");
      if (registeredBefore) {
        ASSERT_EQ(DllRegisterServer(), S_OK);
        CreateKey("Ledgra.OVConnector\\CurVer");
      }
      const int callsBefore = PalRegistryCallCount();
      PalRegistryFailCall(call, ERROR_ACCESS_DENIED);
      const HRESULT result = DllRegisterServer();
      const int calls = PalRegistryCallCount() - callsBefore;
      if (step == 2) {
        EXPECT_EQ(result, S_OK);
        EXPECT_EQ(calls, 6 * kCallsPerRow);
        ExpectRegistered(kLibraryPath);
        PalRegistryReset();  // the refused close left its handle open
        continue;
      }
      EXPECT_EQ(result, SELFREG_E_CLASS) << "the registry's own error is not passed on";
      // Stops at the failing row (a failed set still closes its key), then
      // one deletion per row.
      EXPECT_EQ(calls, call + (step == 1 ? 1 : 0) + 6);
      for (const char* key : kRegisteredKeys) {
        const bool keptForItsForeignSubkey = registeredBefore &&
                                             std::string(key) == "Ledgra.OVConnector";
        EXPECT_EQ(HasKey(key), keptForItsForeignSubkey) << key;
      }
      ExpectForeignKeysKept();
      EXPECT_EQ(PalRegistryOpenHandles(), 0);
    }
  }
}

// The server is the library's own file, found from its own module, whatever
// the file is called: looked up by its usual name, a renamed library would
// not be found and the host program's path would be registered instead.
TEST_F(RegistrationTest, ARenamedLibraryRegistersItsOwnPath) {
  const char renamed[] = "D:\\Tools\\Connectors\\OVConnector-21.dll";
  PalSetLibraryFileName(renamed);
  EXPECT_EQ(DllRegisterServer(), S_OK);
  ExpectRegistered(renamed);
}

// The server is named by its true path from any folder. Its ANSI form would
// name no folder at all where the code page lacks the characters ("C:\???")
// or, where it only approximates them, another folder, in which another DLL
// could be loaded instead. A path that converts exactly reads the same bytes
// through the ANSI functions as it always did.
TEST_F(RegistrationTest, TheServerIsRegisteredByItsTruePathFromAnyFolder) {
  struct Case {
    const WCHAR* path;
    const char* ansi;  // as an ANSI reader sees it, when the path converts exactly
  };
  const Case cases[] = {
      {u"C:\\\u65E5\u672C\u8A9E\\OVConnector.dll", nullptr},   // Japanese, "nihongo"
      {u"C:\\\u0141\u00F3d\u017A\\OVConnector.dll", nullptr},  // Polish, "Lodz"
      {u"C:\\Caf\u00E9 Men\u00FC\\OVConnector.dll", "C:\\Caf\xE9 Men\xFC\\OVConnector.dll"},
      {u"C:\\Program Files (x86)\\Ledgra Orvane\\OVConnector.dll",
       "C:\\Program Files (x86)\\Ledgra Orvane\\OVConnector.dll"},
  };
  for (const Case& row : cases) {
    const std::u16string path = row.path;
    SCOPED_TRACE("case " + std::to_string(&row - cases));
    PalRegistryReset();
    CreateKey("CLSID\\{00000000-1111-2222-3333-444444444444}\\InProcServer32");
    PalSetLibraryFileNameW(row.path);
    EXPECT_EQ(DllRegisterServer(), S_OK);
    std::u16string registered;
    EXPECT_TRUE(
        PalRegistryReadWideString(REGISTERED_CLASS_KEY "\\InProcServer32", nullptr, &registered));
    EXPECT_TRUE(registered == path) << "the registered path is not the library's own";
    if (row.ansi != nullptr) {
      ExpectRegistered(row.ansi);
    }
  }
}

// A path that does not fit the 260-character buffer would be registered cut
// short, naming a file that does not exist: registration fails instead,
// before anything is written.
TEST_F(RegistrationTest, APathLongerThanTheBufferFailsAndWritesNothing) {
  const std::string folder = "C:\\" + std::string(240, 'd') + "\\";
  for (size_t length : {258u, 259u, 260u, 300u}) {
    SCOPED_TRACE("path of " + std::to_string(length) + " characters");
    const std::string path = folder + std::string(length - folder.size() - 4, 'f') + ".dll";
    ASSERT_EQ(path.size(), length);
    PalRegistryReset();
    CreateKey("CLSID\\{00000000-1111-2222-3333-444444444444}\\InProcServer32");
    PalSetLibraryFileName(path.c_str());
    const int callsBefore = PalRegistryCallCount();
    const HRESULT result = DllRegisterServer();
    if (length < MAX_PATH) {
      EXPECT_EQ(result, S_OK);
      ExpectRegistered(path);
    } else {
      EXPECT_EQ(result, SELFREG_E_CLASS);
      EXPECT_EQ(PalRegistryCallCount(), callsBefore) << "the registry was touched";
      ExpectNoTableKeys();
    }
  }
}

}  // namespace

#endif
