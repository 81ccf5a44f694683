// A host that ends its process while other threads of it are inside the
// library's failure paths: the process must end at once, with the host's own
// exit code, every time. A thread ended in the middle of a call must leave
// nothing that the library's unloading at process exit would wait for.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const int kTries = 100;
const DWORD kExitCode = 42;  // exit_host's own
// Far beyond a process start and end under Wine: a try that takes longer
// has hung.
const DWORD kTryTimeoutMs = 10000;

struct TryResult {
  bool ended;
  DWORD code;
  DWORD milliseconds;
};

TryResult RunExitHost(const char* kind) {
  std::wstring command = L"exit_host.exe ";
  command += std::wstring(kind, kind + std::strlen(kind));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  TryResult result = {false, 0, 0};
  const DWORD start = GetTickCount();
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ADD_FAILURE() << "cannot start exit_host.exe, error " << GetLastError();
    return result;
  }
  result.ended = WaitForSingleObject(process.hProcess, kTryTimeoutMs) == WAIT_OBJECT_0;
  result.milliseconds = GetTickCount() - start;
  if (!result.ended) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  } else {
    GetExitCodeProcess(process.hProcess, &result.code);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

TEST(ExitDuringFailure, TheProcessEndsAtOnceWithTheHostsExitCodeEveryTime) {
  const char* const kinds[] = {"scheme", "category", "allocation"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    int tries = 0, hung = 0, wrongCode = 0;
    DWORD slowest = 0, firstWrong = 0;
    // A hang ends the kind's tries, so that a library that hangs fails
    // within one timeout rather than a hundred.
    while (tries < kTries && hung == 0) {
      const TryResult result = RunExitHost(kind);
      ++tries;
      hung += result.ended ? 0 : 1;
      if (result.ended && result.code != kExitCode) {
        firstWrong = wrongCode == 0 ? result.code : firstWrong;
        ++wrongCode;
      }
      slowest = result.milliseconds > slowest ? result.milliseconds : slowest;
    }
    std::printf("[ exit     ] %s: %d tries, %d hung, %d with another exit code, slowest %lu ms\n",
                kind, tries, hung, wrongCode, static_cast<unsigned long>(slowest));
    EXPECT_EQ(hung, 0) << "try " << tries << " did not end within " << kTryTimeoutMs << " ms";
    EXPECT_EQ(wrongCode, 0)
        << "tries that ended with another exit code, the first " << std::hex << firstWrong;
  }
}

}  // namespace
