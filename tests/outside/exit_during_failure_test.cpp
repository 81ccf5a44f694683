// A host that ends its process while other threads of it are inside the
// library's failure paths: the process must end at once, with the host's own
// exit code, every time. A thread ended in the middle of a call must leave
// nothing that the library's unloading at process exit would wait for.
//
// Now and then Wine itself does not end such a process, with or without the
// library (a host of the same busy threads that loads no library shows it
// more often): the thread in ExitProcess, holding the loader lock while the
// modules are told the process detaches, spins for good in ntdll's
// RtlWakeAddressSingle on a lock that a thread ended under it held. A try
// that hangs is inspected (exit_host's "inspect"): a thread with a frame in
// the library, or stacks that could not be read, fail the test at once,
// with the stacks; a hang of Wine's alone is reported, with the stacks, and
// that try is made again, a few times at most.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "exit_host/hung_process.h"

namespace {

// OVC_EXIT_TRIES sets the tries of each kind, to look for a rare hang;
// OVC_EXIT_CONTROL=1 runs the control host in place of the library's (the
// same busy threads with no library loaded), to compare with.
int Tries() {
  const char* text = std::getenv("OVC_EXIT_TRIES");
  const int tries = text != nullptr ? std::atoi(text) : 0;
  return tries > 0 ? tries : 100;
}
const DWORD kExitCode = 42;  // exit_host's own
// Far beyond a process start and end under Wine: a try that takes longer
// has hung.
const DWORD kTryTimeoutMs = 10000;

// Reading the stacks of a hung try takes a second or two.
const DWORD kInspectionTimeoutMs = 30000;
// Wine's own hangs tolerated in one kind's tries: more are no chance.
const int kWineHangsAllowed = 3;

struct TryResult {
  bool started;
  bool ended;
  DWORD code;
  DWORD milliseconds;
  // For a try that did not end: what its threads were doing, and whether
  // that clears the library.
  std::string hung;
  bool winesAlone;
};

// Runs `command` with its output to a temporary file, for at most
// `milliseconds`, and answers what it printed.
std::string OutputOf(std::wstring command, DWORD milliseconds) {
  wchar_t folder[MAX_PATH];
  wchar_t path[MAX_PATH];
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"hung", 0, path) == 0) {
    return "cannot make a temporary file\n";
  }
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  const HANDLE output = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process = {};
  std::string text;
  if (output != INVALID_HANDLE_VALUE && CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE,
                                                       0, nullptr, nullptr, &startup, &process)) {
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, milliseconds) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
      text = "(it did not end within " + std::to_string(milliseconds) + " ms)\n";
    } else if (GetExitCodeProcess(process.hProcess, &code) && code != 0) {
      char ended[64];
      std::snprintf(ended, sizeof ended, "(it ended with code 0x%lx)\n",
                    static_cast<unsigned long>(code));
      text = ended;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    text = "cannot start it, error " + std::to_string(GetLastError()) + "\n";
  }
  if (output != INVALID_HANDLE_VALUE) {
    CloseHandle(output);
  }
  std::string printed;
  if (FILE* file = _wfopen(path, L"rb")) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
      printed.append(buffer, got);
    }
    std::fclose(file);
  }
  DeleteFileW(path);
  return printed + text;
}

// A try. Under load Wine now and then fails to start a process (error 1359,
// an internal error: the new process ended before its start was done, so
// before exit_host's main, which loads the library): such a start is made
// again, a few times, a second apart.
TryResult RunExitHost(const char* kind) {
  const char* control = std::getenv("OVC_EXIT_CONTROL");
  std::wstring command = control != nullptr && std::strcmp(control, "1") == 0
                             ? L"exit_host.exe control "
                             : L"exit_host.exe ";
  command += std::wstring(kind, kind + std::strlen(kind));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  TryResult result = {false, false, 0, 0, "", false};
  DWORD start = GetTickCount();
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
      break;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_INTERNAL_ERROR || attempt == 5) {
      ADD_FAILURE() << "cannot start exit_host.exe, error " << error << ", attempt " << attempt;
      return result;
    }
    std::printf("[ exit     ] %s: Wine did not start exit_host.exe, error %lu; started again\n",
                kind, static_cast<unsigned long>(error));
    Sleep(1000);
    start = GetTickCount();
  }
  result.started = true;
  result.ended = WaitForSingleObject(process.hProcess, kTryTimeoutMs) == WAIT_OBJECT_0;
  result.milliseconds = GetTickCount() - start;
  if (!result.ended) {
    result.hung = OutputOf(L"exit_host.exe inspect " + std::to_wstring(process.dwProcessId),
                           kInspectionTimeoutMs);
    // Its last line, whatever line end the console wrote.
    std::string last = result.hung;
    while (!last.empty() && (last.back() == '\n' || last.back() == '\r')) {
      last.pop_back();
    }
    last = last.substr(last.rfind('\n') == std::string::npos ? 0 : last.rfind('\n') + 1);
    result.winesAlone = last == kWinesAloneVerdict;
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
  const int kTries = Tries();
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    int tries = 0, hung = 0, wineHangs = 0, wrongCode = 0;
    DWORD slowest = 0, firstWrong = 0;
    // A hang of the library's ends the kind's tries, so that a library that
    // hangs fails within one timeout rather than a hundred.
    while (tries < kTries && hung == 0 && wineHangs <= kWineHangsAllowed) {
      const TryResult result = RunExitHost(kind);
      if (!result.started) {
        break;
      }
      if (!result.ended && result.winesAlone) {
        ++wineHangs;
        std::printf("[ exit     ] %s: try %d hung in Wine, not in the library; tried again. %s",
                    kind, tries + 1, result.hung.c_str());
        continue;
      }
      ++tries;
      if (!result.ended) {
        ++hung;
        ADD_FAILURE()
            << "try " << tries << " did not end within " << kTryTimeoutMs
            << " ms, with a thread inside the library or stacks not seen; " << result.hung;
      }
      if (result.ended && result.code != kExitCode) {
        firstWrong = wrongCode == 0 ? result.code : firstWrong;
        ++wrongCode;
      }
      slowest = std::max(slowest, result.milliseconds);
    }
    std::printf(
        "[ exit     ] %s: %d tries, %d hung and not cleared, %d hung in Wine and tried again, "
        "%d with another exit code, slowest %lu ms\n",
        kind, tries, hung, wineHangs, wrongCode, static_cast<unsigned long>(slowest));
    EXPECT_LE(wineHangs, kWineHangsAllowed) << "Wine hung at exit too often to be chance";
    EXPECT_EQ(wrongCode, 0)
        << "tries that ended with another exit code, the first " << std::hex << firstWrong;
  }
}

}  // namespace
