// What registering the connector class must leave under HKEY_CLASSES_ROOT,
// written out here on its own rather than read from the library's table, so
// that a wrong row in the library shows as a difference.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "connector/base/platform.h"

#define REGISTERED_CLASS_KEY "CLSID\\{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}"

// The five keys of a registration, parents first.
const char* const kRegisteredKeys[] = {
    REGISTERED_CLASS_KEY,
    REGISTERED_CLASS_KEY "\\InProcServer32",
    REGISTERED_CLASS_KEY "\\ProgID",
    "Ledgra.OVConnector",
    "Ledgra.OVConnector\\CLSID",
};

// "Ledgra Orvane" and the Shift-JIS bytes of its Japanese description
// (linkage component connector).
const char kRegisteredDescription[] =
    "Ledgra Orvane\x98\x41\x93\xAE\x83\x52\x83\x93\x83\x7C\x81\x5B\x83\x6C\x83\x93\x83\x67"
    "\x83\x52\x83\x6C\x83\x4E\x83\x5E";

// One value as it must stand in the registry after registering.
struct ExpectedRegistryValue {
  const char* key;
  const char* name;  // null: the default value
  std::string data;  // without the terminating NUL, which is stored too
};

inline std::vector<ExpectedRegistryValue> ExpectedRegistryValues(const std::string& libraryPath) {
  return {
      {REGISTERED_CLASS_KEY, nullptr, kRegisteredDescription},
      {REGISTERED_CLASS_KEY "\\InProcServer32", nullptr, libraryPath},
      {REGISTERED_CLASS_KEY "\\InProcServer32", "ThreadingModel", "Apartment"},
      {REGISTERED_CLASS_KEY "\\ProgID", nullptr, "Ledgra.OVConnector"},
      {"Ledgra.OVConnector", nullptr, kRegisteredDescription},
      {"Ledgra.OVConnector\\CLSID", nullptr, "{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}"},
  };
}

// Checks the exact type and bytes of one value, read back with
// RegQueryValueExA.
inline void ExpectRegisteredValue(const ExpectedRegistryValue& want) {
  SCOPED_TRACE(std::string(want.key) + " : " + (want.name != nullptr ? want.name : "(default)"));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, want.key, &key), ERROR_SUCCESS);
  DWORD type = 0xdeadbeef;
  BYTE data[600];
  std::memset(data, 0x55, sizeof data);
  DWORD size = sizeof data;
  EXPECT_EQ(RegQueryValueExA(key, want.name, nullptr, &type, data, &size), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  ASSERT_EQ(size, want.data.size() + 1) << "the byte count includes the terminating NUL";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), want.data + '\0');
}
