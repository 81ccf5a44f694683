// What registering the connector class must leave under HKEY_CLASSES_ROOT,
// written out here on its own rather than read from the library's table, so
// that a wrong row in the library shows as a difference.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "connector/base/platform.h"
#ifndef _WIN32
#include "pal/test_hooks.h"
#endif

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

// The description as a reader of the wide registry functions sees it,
// whatever the ANSI code page: "Ledgra Orvane" and the Japanese words.
const char16_t kRegisteredDescriptionWide[] =
    u"Ledgra Orvane\u9023\u52D5\u30B3\u30F3\u30DD\u30FC\u30CD\u30F3\u30C8\u30B3\u30CD\u30AF"
    u"\u30BF";

// One value as it must stand in the registry after registering.
struct ExpectedRegistryValue {
  const char* key;
  const char* name;  // null: the default value
  // As a reader of the ANSI functions sees it, without the terminating NUL,
  // which is stored too; under code page 932 when `wide` is given.
  std::string data;
  // Given for text that is not ASCII: what a reader of the wide functions
  // sees under any code page.
  const char16_t* wide = nullptr;
};

inline std::vector<ExpectedRegistryValue> ExpectedRegistryValues(const std::string& libraryPath) {
  return {
      {REGISTERED_CLASS_KEY, nullptr, kRegisteredDescription, kRegisteredDescriptionWide},
      {REGISTERED_CLASS_KEY "\\InProcServer32", nullptr, libraryPath},
      {REGISTERED_CLASS_KEY "\\InProcServer32", "ThreadingModel", "Apartment"},
      {REGISTERED_CLASS_KEY "\\ProgID", nullptr, "Ledgra.OVConnector"},
      {"Ledgra.OVConnector", nullptr, kRegisteredDescription, kRegisteredDescriptionWide},
      {"Ledgra.OVConnector\\CLSID", nullptr, "{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}"},
  };
}

// A REG_SZ value as a reader of the wide functions sees it; false when the
// key or value is absent or not REG_SZ.
inline bool ReadWideValue(const char* path, const char* name, std::u16string* text) {
#ifdef _WIN32
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  std::wstring wideName = name != nullptr ? std::wstring(name, name + std::strlen(name)) : L"";
  DWORD type = 0;
  WCHAR data[300];
  std::memset(data, 0x55, sizeof data);
  DWORD size = sizeof data;
  const LONG result = RegQueryValueExW(key, name != nullptr ? wideName.c_str() : nullptr, nullptr,
                                       &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ) {
    return false;
  }
  const size_t length = size / sizeof(WCHAR) - 1;
  EXPECT_EQ(data[length], 0) << "the byte count is that of the text and its NUL";
  text->assign(reinterpret_cast<const char16_t*>(data), length);
  return true;
#else
  return PalRegistryReadWideString(path, name, text);
#endif
}

// Checks the exact type and bytes of one value, read back with
// RegQueryValueExA; a value of text that is not ASCII is read as a reader of
// the wide functions reads it, and as one of the ANSI functions under code
// page 932 would (its conversion to 932).
inline void ExpectRegisteredValue(const ExpectedRegistryValue& want) {
  SCOPED_TRACE(std::string(want.key) + " : " + (want.name != nullptr ? want.name : "(default)"));
  if (want.wide != nullptr) {
    std::u16string got;
    ASSERT_TRUE(ReadWideValue(want.key, want.name, &got));
    EXPECT_TRUE(got == want.wide) << "a wide reader does not get the text";
    char bytes[300] = {};
    const int size = WideCharToMultiByte(932, 0, reinterpret_cast<LPCWSTR>(got.c_str()), -1,
                                         bytes, sizeof bytes, nullptr, nullptr);
    ASSERT_GT(size, 0);
    EXPECT_EQ(std::string(bytes, static_cast<size_t>(size - 1)), want.data)
        << "an ANSI reader under code page 932 does not get the same bytes";
    return;
  }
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
