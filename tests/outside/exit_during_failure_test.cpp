// A host that ends its process while other threads of it are inside the
// library's failure paths: the process must end at once, with the host's own
// exit code, every time. A thread ended in the middle of a call must leave
// nothing that the library's unloading at process exit would wait for.
//
// Now and then Wine itself does not end such a process: its threads are all
// in Wine's own code, none in the library, none holding the loader lock from
// it (seen under load, 64-bit). A try that hangs is inspected: a thread with
// a frame in the library fails the test at once, with the stacks; a hang of
// Wine's alone is reported, with the stacks, and that try is made again, a
// few times at most.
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
  // For a try that did not end: what its threads were doing.
  HungProcess hung;
};

// Whether a hung try is Wine's alone: every thread's stack was seen, and no
// thread has a frame in the library (so neither does the loader lock's
// owner). A hang whose stacks could not all be taken is not cleared.
bool WinesAlone(const HungProcess& hung) {
  return hung.threadsSeen > 0 && hung.why.empty() && hung.threadsInModule.empty();
}

std::string Describe(const HungProcess& hung) {
  std::string text = "threads with a frame in OVConnector.dll:";
  for (DWORD thread : hung.threadsInModule) {
    char id[16];
    std::snprintf(id, sizeof id, " %04lx", static_cast<unsigned long>(thread));
    text += id;
  }
  text += hung.threadsInModule.empty() ? " none" : "";
  char lock[80];
  if (!hung.loaderLockRead) {
    std::snprintf(lock, sizeof lock, "; the loader lock could not be read");
  } else if (hung.loaderLockOwner == 0) {
    std::snprintf(lock, sizeof lock, "; the loader lock is free");
  } else {
    std::snprintf(lock, sizeof lock, "; the loader lock is held by thread %04lx",
                  static_cast<unsigned long>(hung.loaderLockOwner));
  }
  text += lock;
  text += "\n";
  text += hung.stacks + hung.why;
  return text;
}

TryResult RunExitHost(const char* kind) {
  const char* control = std::getenv("OVC_EXIT_CONTROL");
  std::wstring command = control != nullptr && std::strcmp(control, "1") == 0
                             ? L"exit_host.exe control "
                             : L"exit_host.exe ";
  command += std::wstring(kind, kind + std::strlen(kind));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  TryResult result = {false, false, 0, 0, {}};
  const DWORD start = GetTickCount();
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ADD_FAILURE() << "cannot start exit_host.exe, error " << GetLastError();
    return result;
  }
  result.started = true;
  result.ended = WaitForSingleObject(process.hProcess, kTryTimeoutMs) == WAIT_OBJECT_0;
  result.milliseconds = GetTickCount() - start;
  if (!result.ended) {
    result.hung = InspectHungProcessWithin(process.hProcess, process.dwProcessId, "OVConnector",
                                           kInspectionTimeoutMs);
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
      if (!result.ended && WinesAlone(result.hung)) {
        ++wineHangs;
        std::printf("[ exit     ] %s: try %d hung in Wine, not in the library; tried again. %s",
                    kind, tries + 1, Describe(result.hung).c_str());
        continue;
      }
      ++tries;
      if (!result.ended) {
        ++hung;
        ADD_FAILURE() << "try " << tries << " did not end within " << kTryTimeoutMs
                      << " ms, with a thread inside the library or stacks not seen; "
                      << Describe(result.hung);
      }
      if (result.ended && result.code != kExitCode) {
        firstWrong = wrongCode == 0 ? result.code : firstWrong;
        ++wrongCode;
      }
      slowest = std::max(slowest, result.milliseconds);
    }
    std::printf(
        "[ exit     ] %s: %d tries, %d hung in the library, %d hung in Wine and tried again, "
        "%d with another exit code, slowest %lu ms\n",
        kind, tries, hung, wineHangs, wrongCode, static_cast<unsigned long>(slowest));
    EXPECT_LE(wineHangs, kWineHangsAllowed) << "Wine hung at exit too often to be chance";
    EXPECT_EQ(wrongCode, 0)
        << "tries that ended with another exit code, the first " << std::hex << firstWrong;
  }
}

}  // namespace
