// The built DLL's version resource, read as installers and the shell read it,
// and its application manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loaded_dll.h"
#include "registered_dll.h"

namespace {

// Reads the version block of the built DLL's file into memory before each fixture test, without
// loading the DLL, and compares its entries with fixed values. SetUp fills the buffer, Query finds
// an entry inside it, and Text copies a string entry out. The manifest test stands apart: it loads
// the DLL and searches the resource in the mapped module.
class VersionResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring path = BuiltDllPath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    // A fatal failure in SetUp keeps the test body from running, so no query meets an empty block.
    ASSERT_NE(size, 0u) << "no version resource, error " << GetLastError();
    m_block.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, m_block.data()));
  }

  // The value at a sub-block path, or null when VerQueryValue finds none.
  const void* Query(const wchar_t* subBlock, UINT* length) {
    void* value = nullptr;
    *length = 0;
    // The value found points into m_block, so it is valid only while the fixture lives and the
    // buffer is not resized.
    if (!VerQueryValueW(m_block.data(), subBlock, &value, length)) {
      return nullptr;
    }
    return value;
  }

  // A string of the table named for Japanese and code page 1252 (its strings
  // are UTF-16 whatever the name says).
  std::wstring Text(const wchar_t* name) {
    UINT length = 0;
    const void* value = Query((std::wstring(L"\\StringFileInfo\\041104E4\\") + name).c_str(),
                              &length);
    if (value == nullptr) {
      ADD_FAILURE() << "no string table entry";
      return std::wstring();
    }
    const wchar_t* text = static_cast<const wchar_t*>(value);
    // The reported length may count the terminating null, so the copy stops at the first null, and
    // at the length if there is none.
    return std::wstring(text, wcsnlen(text, length));
  }

  std::vector<BYTE> m_block;
};

TEST_F(VersionResourceTest, DeclaresADllOfVersion21_0_1_100) {
  UINT length = 0;
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", &length));
  ASSERT_NE(info, nullptr);
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(info->dwSignature, 0xFEEF04BDu);
  // Each DWORD packs two version parts, the higher one in the upper word: 21.0 is 0x00150000 and
  // 1.100 is 0x00010064.
  EXPECT_EQ(info->dwFileVersionMS, (21u << 16) | 0u);
  EXPECT_EQ(info->dwFileVersionLS, (1u << 16) | 100u);
  EXPECT_EQ(info->dwProductVersionMS, (21u << 16) | 0u);
  EXPECT_EQ(info->dwProductVersionLS, (1u << 16) | 100u);
  EXPECT_EQ(info->dwFileType, static_cast<DWORD>(VFT_DLL));
  EXPECT_EQ(info->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));

  const auto* translation = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", &length));
  ASSERT_NE(translation, nullptr);
  // One translation is two WORDs, language then code page. In hexadecimal 1252 is 04E4, so the
  // pair matches the table name 041104E4 that Text looks under.
  ASSERT_GE(length, 4u);
  EXPECT_EQ(translation[0], 0x0411) << "Japanese";
  EXPECT_EQ(translation[1], 1252) << "code page";
}

TEST_F(VersionResourceTest, NamesTheLibraryAndMarksItSelfRegistering) {
  EXPECT_EQ(Text(L"InternalName"), L"OVConnector");
  EXPECT_EQ(Text(L"OriginalFilename"), L"OVConnector.dll");
  EXPECT_EQ(Text(L"ProductName"), L"Ledgra");
  // The registry's description, Shift-JIS bytes there, the same text here.
  const char description[] =
      "Ledgra Orvane\x98\x41\x93\xAE\x83\x52\x83\x93\x83\x7C\x81\x5B\x83\x6C\x83\x93\x83\x67"
      "\x83\x52\x83\x6C\x83\x4E\x83\x5E";
  wchar_t wide[64];
  // A length of -1 converts the terminating null too, so wide can be used as a C string. The ASCII
  // prefix "Ledgra Orvane" fills 13 characters, which is where the substr below starts.
  const int count = MultiByteToWideChar(932, 0, description, -1, wide, 64);
  ASSERT_GT(count, 0);
  EXPECT_EQ(Text(L"FileDescription"), std::wstring(wide));
  // The bytes are the intended words: "連動コンポーネントコネクタ".
  EXPECT_EQ(std::wstring(wide).substr(13),
            L"\x9023\x52D5\x30B3\x30F3\x30DD\x30FC\x30CD\x30F3\x30C8\x30B3\x30CD\x30AF\x30BF");

  UINT length = 0;
  EXPECT_NE(Query(L"\\StringFileInfo\\041104E4\\OLESelfRegister", &length), nullptr)
      << "installers look for this entry";
  EXPECT_EQ(Text(L"OLESelfRegister"), L"");
}

TEST(ManifestTest, AsksToRunAsItsInvokerWithoutUIAccess) {
  LoadedDll dll;
  ASSERT_NE(dll.Module(), nullptr);
  // Resource type 24 is RT_MANIFEST.
  HRSRC found = FindResourceW(dll.Module(), MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr) << "no manifest under the id a DLL's manifest has";
  const char* text = static_cast<const char*>(LockResource(LoadResource(dll.Module(), found)));
  ASSERT_NE(text, nullptr);
  // Resource data carries no guaranteed terminating null, so its length comes from SizeofResource.
  const std::string manifest(text, SizeofResource(dll.Module(), found));
  EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
            std::string::npos)
      << manifest;
}

}  // namespace
