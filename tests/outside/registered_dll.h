// The built OVConnector.dll registered the way an installer registers it,
// with the system's regsvr32, and reached through the COM runtime.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tools/export_of.h"

// The full path of the built DLL beside the test program's working folder.
inline std::wstring BuiltDllPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetFullPathNameW(L"OVConnector.dll", MAX_PATH, path, nullptr);
  return std::wstring(path, length);
}

// Runs regsvr32 silently on a DLL (with /u to unregister) and answers its
// exit code: 0 when the export it called succeeded.
inline DWORD RunRegsvr32(const std::wstring& dllPath, bool unregister) {
  std::wstring command = L"regsvr32.exe /s ";
  if (unregister) {
    command += L"/u ";
  }
  command += L"\"" + dllPath + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ADD_FAILURE() << "cannot start regsvr32, error " << GetLastError();
    return static_cast<DWORD>(-1);
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = static_cast<DWORD>(-1);
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

// The same on the built DLL.
inline DWORD RunRegsvr32(bool unregister) {
  return RunRegsvr32(BuiltDllPath(), unregister);
}

// A test with the DLL registered and COM initialised for an apartment, as a
// host's user-interface thread has it; unregistered again afterwards.
class RegisteredDllTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunRegsvr32(false), 0u) << "regsvr32 could not register the DLL";
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  void TearDown() override {
    CoUninitialize();
    EXPECT_EQ(RunRegsvr32(true), 0u) << "regsvr32 /u failed";
  }

  // DllCanUnloadNow of the copy of the DLL that the COM runtime loaded.
  static HRESULT LoadedDllCanUnloadNow() {
    HMODULE module = GetModuleHandleW(L"OVConnector.dll");
    if (module == nullptr) {
      ADD_FAILURE() << "the COM runtime has not loaded the DLL";
      return E_FAIL;
    }
    typedef HRESULT(STDAPICALLTYPE * CanUnloadNowFn)();
    return ExportOf<CanUnloadNowFn>(module, "DllCanUnloadNow")();
  }
};
