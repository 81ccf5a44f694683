// The registry functions the library calls, over keys of the test's own
// under HKEY_CLASSES_ROOT: keys with subkeys refused deletion, the handle of
// a deleted key, and names found whatever their case. Run against the
// platform's own registry on Windows, so both builds must agree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "connector/base/platform.h"

namespace {

// The test's keys live under this key, one per bitness, so that the two
// Windows builds' programs never meet in the prefix's registry.
std::string Root() {
  return sizeof(void*) == 8 ? "OVConnectorRegistryTest64" : "OVConnectorRegistryTest32";
}

std::string Under(const char* path) {
  return Root() + "\\" + path;
}

const char kData[] = "data";

// One registry call of a case. A step creates, opens or deletes a key below
// the test's key, or acts on the handle that the last kCreateKept or kOpen
// kept (an opened one may only read).
enum Op {
  kCreate,       // RegCreateKeyA, and the handle closed again
  kCreateKept,   // RegCreateKeyA, the handle kept
  kOpen,         // RegOpenKeyExA for reading, the handle kept
  kDelete,       // RegDeleteKeyA
  kSetValue,     // RegSetValueExA of "data" on the kept handle
  kQueryValue,   // RegQueryValueExA on the kept handle, which must read "data"
                 // (into a buffer of `buffer` bytes; 0: more than enough)
  kCreateBelow,  // RegCreateKeyA below the kept handle, closed again
  kCloseKept,    // RegCloseKey of the kept handle
};

struct Step {
  Op op;
  const char* name;  // a path below the test's key, or a value name
  LONG want;
  DWORD buffer = 0;
};

struct Case {
  const char* what;
  std::vector<Step> steps;
};

const Case kCases[] = {
    {"a key with subkeys is not deleted",
     {{kCreate, "A\\B", ERROR_SUCCESS},
      {kDelete, "A", ERROR_ACCESS_DENIED},
      {kOpen, "A\\B", ERROR_SUCCESS},
      {kDelete, "A\\B", ERROR_SUCCESS},
      {kDelete, "A", ERROR_SUCCESS},
      {kOpen, "A", ERROR_FILE_NOT_FOUND},
      {kDelete, "A", ERROR_FILE_NOT_FOUND}}},
    {"a deleted key's handle answers that the key is deleted",
     {{kCreateKept, "A", ERROR_SUCCESS},
      {kSetValue, "Value", ERROR_SUCCESS},
      {kDelete, "A", ERROR_SUCCESS},
      {kQueryValue, "Value", ERROR_KEY_DELETED},
      {kSetValue, "Value", ERROR_KEY_DELETED},
      {kCreateBelow, "B", ERROR_KEY_DELETED},
      {kCloseKept, nullptr, ERROR_SUCCESS},
      {kOpen, "A", ERROR_FILE_NOT_FOUND}}},
    {"a key made again after its deletion starts empty",
     {{kCreateKept, "A", ERROR_SUCCESS},
      {kSetValue, "Value", ERROR_SUCCESS},
      {kDelete, "A", ERROR_SUCCESS},
      {kCreate, "A", ERROR_SUCCESS},
      {kOpen, "A", ERROR_SUCCESS},
      {kQueryValue, "Value", ERROR_FILE_NOT_FOUND},
      {kDelete, "A", ERROR_SUCCESS}}},
    {"key and value names are found whatever their case",
     {{kCreate, "MixedCase", ERROR_SUCCESS},
      {kCreateKept, "MIXEDCASE", ERROR_SUCCESS},
      {kSetValue, "ValueName", ERROR_SUCCESS},
      {kOpen, "mixedcase", ERROR_SUCCESS},
      {kQueryValue, "VALUENAME", ERROR_SUCCESS},
      {kQueryValue, "valuename", ERROR_SUCCESS},
      {kCreate, "mixedCASE\\Sub", ERROR_SUCCESS},
      {kOpen, "MixedCase\\SUB", ERROR_SUCCESS},
      {kCloseKept, nullptr, ERROR_SUCCESS},
      {kDelete, "MIXEDCASE", ERROR_ACCESS_DENIED},
      {kDelete, "mixedcase\\sub", ERROR_SUCCESS},
      {kDelete, "mixedCase", ERROR_SUCCESS},
      {kOpen, "MixedCase", ERROR_FILE_NOT_FOUND}}},
    {"a value is read into a buffer of exactly its size, NUL included, and no smaller",
     {{kCreateKept, "A", ERROR_SUCCESS},
      {kSetValue, "Value", ERROR_SUCCESS},
      {kQueryValue, "Value", ERROR_SUCCESS, sizeof kData},
      {kQueryValue, "Value", ERROR_MORE_DATA, sizeof kData - 1},
      {kCloseKept, nullptr, ERROR_SUCCESS},
      {kDelete, "A", ERROR_SUCCESS}}},
};

// Every key a case may leave behind when it fails, subkeys first.
const char* const kLeftovers[] = {"A\\B", "A", "MixedCase\\Sub", "MixedCase"};

void RemoveTheTestsKeys() {
  for (const char* path : kLeftovers) {
    RegDeleteKeyA(HKEY_CLASSES_ROOT, Under(path).c_str());
  }
  RegDeleteKeyA(HKEY_CLASSES_ROOT, Root().c_str());
}

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { RemoveTheTestsKeys(); }
  void TearDown() override {
    CloseKept();
    RemoveTheTestsKeys();
  }

  LONG Run(const Step& step) {
    switch (step.op) {
      case kCreate:
      case kCreateBelow: {
        HKEY key = nullptr;
        const LONG result = step.op == kCreate
                                ? RegCreateKeyA(HKEY_CLASSES_ROOT, Under(step.name).c_str(), &key)
                                : RegCreateKeyA(m_kept, step.name, &key);
        if (result == ERROR_SUCCESS) {
          EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
        }
        return result;
      }
      case kCreateKept:
      case kOpen: {
        CloseKept();
        const std::string path = Under(step.name);
        HKEY key = nullptr;
        const LONG result = step.op == kCreateKept
                                ? RegCreateKeyA(HKEY_CLASSES_ROOT, path.c_str(), &key)
                                : RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE,
                                                &key);
        if (result == ERROR_SUCCESS) {
          m_kept = key;
        }
        return result;
      }
      case kDelete: return RegDeleteKeyA(HKEY_CLASSES_ROOT, Under(step.name).c_str());
      case kSetValue:
        return RegSetValueExA(m_kept, step.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(kData),
                              sizeof kData);
      case kQueryValue: {
        char data[16];
        std::memset(data, 0x55, sizeof data);
        DWORD size = step.buffer != 0 ? step.buffer : sizeof data;
        DWORD type = 0xdeadbeef;
        const LONG result = RegQueryValueExA(m_kept, step.name, nullptr, &type,
                                             reinterpret_cast<BYTE*>(data), &size);
        if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
          // Either way the size answered is the value's, NUL included.
          EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
          EXPECT_EQ(size, sizeof kData);
        }
        if (result == ERROR_SUCCESS) {
          EXPECT_STREQ(data, kData);
        }
        if (step.buffer != 0) {
          EXPECT_EQ(data[step.buffer], 0x55) << "written past the buffer";
        }
        return result;
      }
      case kCloseKept: {
        const LONG result = RegCloseKey(m_kept);
        m_kept = nullptr;
        return result;
      }
    }
    return -1;
  }

  void CloseKept() {
    if (m_kept != nullptr) {
      RegCloseKey(m_kept);
      m_kept = nullptr;
    }
  }

  HKEY m_kept = nullptr;
};

TEST_F(RegistryTest, KeysAndTheirHandlesBehaveAsTheSystemsDo) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    RemoveTheTestsKeys();
    HKEY root = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, Root().c_str(), &root), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(root), ERROR_SUCCESS);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      EXPECT_EQ(Run(step), step.want)
          << "step " << i + 1 << " (" << (step.name ? step.name : "") << ")";
    }
    CloseKept();
  }
}

}  // namespace
