// What a host process that did not end is doing: the stacks of all its
// threads, walked from outside with the debug help library (a debugger
// cannot attach to a process that is ending, which a hung exit is; and the
// walk is made by a process of its own, exit_host's "inspect", since reading
// a process that is ending may wait or fail in ways that must not take the
// test down), which of them have a
// frame in a given module, and which thread holds the loader lock. So a test that sees a process
// hang can tell a hang of the library (a thread inside it, or the loader lock held while it runs)
// from one of the system underneath.
#pragma once

#include <windows.h>
#include <tlhelp32.h>
// After windows.h, which it needs.
#include <dbghelp.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct HungProcess {
  // The frames of each of the process's threads.
  std::string stacks;
  // Threads whose frames were read; a thread whose frames could not be read
  // is said in `why`.
  int threadsSeen = 0;
  std::string why;
  // Threads (by id) with a frame in the module.
  std::vector<DWORD> threadsInModule;
  // The thread that holds the loader lock, 0 when none does or it could not
  // be read.
  DWORD loaderLockOwner = 0;
  bool loaderLockRead = false;
};

namespace hung_process {

// The id of the thread that owns the process's loader lock, read from its
// PEB: the lock is a critical section, whose owner field holds a thread id.
inline bool LoaderLockOwner(HANDLE process, DWORD* owner) {
  struct BasicInformation {
    LONG_PTR exitStatus;
    void* peb;
    ULONG_PTR affinity;
    LONG_PTR basePriority;
    ULONG_PTR processId;
    ULONG_PTR parentProcessId;
  };
  typedef LONG(WINAPI * QueryFn)(HANDLE, int, void*, ULONG, ULONG*);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const QueryFn query = ntdll != nullptr ? reinterpret_cast<QueryFn>(reinterpret_cast<void*>(
                                               GetProcAddress(ntdll, "NtQueryInformationProcess")))
                                         : nullptr;
  BasicInformation basic = {};
  if (query == nullptr || query(process, 0, &basic, sizeof basic, nullptr) != 0) {
    return false;
  }
  // The PEB's LoaderLock field, by bitness.
  const size_t loaderLockAt = sizeof(void*) == 8 ? 0x110 : 0xA0;
  void* lock = nullptr;
  SIZE_T read = 0;
  if (!ReadProcessMemory(process, static_cast<char*>(basic.peb) + loaderLockAt, &lock, sizeof lock,
                         &read) ||
      read != sizeof lock || lock == nullptr) {
    return false;
  }
  RTL_CRITICAL_SECTION section = {};
  if (!ReadProcessMemory(process, lock, &section, sizeof section, &read) ||
      read != sizeof section) {
    return false;
  }
  *owner = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(section.OwningThread));
  return true;
}

// The ids of the process's threads.
inline std::vector<DWORD> ThreadsOf(DWORD process) {
  std::vector<DWORD> threads;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return threads;
  }
  THREADENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == process) {
      threads.push_back(entry.th32ThreadID);
    }
  }
  CloseHandle(snapshot);
  return threads;
}

// The frames of one thread of the process, suspended meanwhile, walked with
// the debug help library from the thread's registers through the unwind
// data of each module: one line a frame, "module+0xoffset symbol".
inline std::vector<std::string> FramesOf(HANDLE process, DWORD threadId, std::string* why) {
  std::vector<std::string> frames;
  const HANDLE thread = OpenThread(
      THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, threadId);
  if (thread == nullptr) {
    *why = "cannot open the thread, error " + std::to_string(GetLastError());
    return frames;
  }
  if (SuspendThread(thread) == static_cast<DWORD>(-1)) {
    *why = "cannot suspend the thread, error " + std::to_string(GetLastError());
    CloseHandle(thread);
    return frames;
  }
  CONTEXT context = {};
  context.ContextFlags = CONTEXT_FULL;
  if (!GetThreadContext(thread, &context)) {
    *why = "cannot read the thread's registers, error " + std::to_string(GetLastError());
  } else {
    STACKFRAME64 frame = {};
#ifdef _WIN64
    const DWORD machine = IMAGE_FILE_MACHINE_AMD64;
    frame.AddrPC.Offset = context.Rip;
    frame.AddrStack.Offset = context.Rsp;
    frame.AddrFrame.Offset = context.Rbp;
#else
    const DWORD machine = IMAGE_FILE_MACHINE_I386;
    frame.AddrPC.Offset = context.Eip;
    frame.AddrStack.Offset = context.Esp;
    frame.AddrFrame.Offset = context.Ebp;
#endif
    frame.AddrPC.Mode = frame.AddrStack.Mode = frame.AddrFrame.Mode = AddrModeFlat;
    for (int depth = 0;
         depth < 64 && StackWalk64(machine, process, thread, &frame, &context, nullptr,
                                   SymFunctionTableAccess64, SymGetModuleBase64, nullptr);
         ++depth) {
      const DWORD64 pc = frame.AddrPC.Offset;
      if (pc == 0) {
        break;
      }
      IMAGEHLP_MODULE64 module = {};
      module.SizeOfStruct = sizeof module;
      char line[512];
      if (SymGetModuleInfo64(process, pc, &module)) {
        std::snprintf(line, sizeof line, "%s+0x%llx", module.ModuleName,
                      static_cast<unsigned long long>(pc - module.BaseOfImage));
      } else {
        std::snprintf(line, sizeof line, "0x%llx", static_cast<unsigned long long>(pc));
      }
      std::string text = line;
      alignas(SYMBOL_INFO) char buffer[sizeof(SYMBOL_INFO) + 256] = {};
      SYMBOL_INFO* symbol = reinterpret_cast<SYMBOL_INFO*>(buffer);
      symbol->SizeOfStruct = sizeof(SYMBOL_INFO);
      symbol->MaxNameLen = 255;
      DWORD64 displacement = 0;
      if (SymFromAddr(process, pc, &displacement, symbol)) {
        text += std::string(" ") + symbol->Name;
      }
      frames.push_back(text);
    }
  }
  ResumeThread(thread);
  CloseHandle(thread);
  return frames;
}

inline std::string Lowercase(std::string text) {
  for (char& c : text) {
    c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return text;
}

}  // namespace hung_process

// The stacks of the process `id` (still running, its handle `process`), and
// which of its threads have a frame in the module `moduleName` (its file
// name without ".dll").
inline HungProcess InspectHungProcess(HANDLE process, DWORD id, const char* moduleName) {
  HungProcess hung;
  hung.loaderLockRead = hung_process::LoaderLockOwner(process, &hung.loaderLockOwner);
  const std::string module = hung_process::Lowercase(moduleName) + "+";
  if (!SymInitialize(process, nullptr, TRUE)) {
    hung.why = "the debug help library cannot read the process, error " +
               std::to_string(GetLastError());
    return hung;
  }
  for (DWORD thread : hung_process::ThreadsOf(id)) {
    std::string why;
    const std::vector<std::string> frames = hung_process::FramesOf(process, thread, &why);
    char header[64];
    std::snprintf(header, sizeof header, "thread %04lx:%s\n", static_cast<unsigned long>(thread),
                  frames.empty() ? " no frames" : "");
    hung.stacks += header;
    if (frames.empty()) {
      hung.why += header + why + "\n";
    }
    bool inModule = false;
    for (size_t i = 0; i < frames.size(); ++i) {
      hung.stacks += "  #" + std::to_string(i) + " " + frames[i] + "\n";
      inModule = inModule ||
                 hung_process::Lowercase(frames[i]).compare(0, module.size(), module) == 0;
    }
    if (inModule) {
      hung.threadsInModule.push_back(thread);
    }
    hung.threadsSeen += frames.empty() ? 0 : 1;
  }
  SymCleanup(process);
  return hung;
}

// Whether the hang is Wine's alone: every thread's stack was read, and no
// thread has a frame in the module (so neither does the loader lock's
// owner). A hang whose stacks could not all be read is not cleared.
inline bool WinesAlone(const HungProcess& hung) {
  return hung.threadsSeen > 0 && hung.why.empty() && hung.threadsInModule.empty();
}

// The inspection as text: the threads in the module, the loader lock's
// owner, the stacks, and what could not be read.
inline std::string Describe(const HungProcess& hung, const char* moduleName) {
  std::string text = std::string("threads with a frame in ") + moduleName + ":";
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
  return text + lock + "\n" + hung.stacks + hung.why;
}

// The last line of an inspection's report whose hang is Wine's alone.
const char kWinesAloneVerdict[] = "verdict: Wine's alone";
