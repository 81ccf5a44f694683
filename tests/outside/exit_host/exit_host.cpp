// A host that returns from its work while other threads of it are still
// inside the library's failure paths, and so ends its process under them:
// its workers each make a colour table, say they are ready, and then call,
// over and over, a method that fails inside the library:
//   scheme      SetScheme with a null name;
//   category    GetColor over a host table holding a null category name;
//   allocation  GetColor of a category built on demand (the cache trimmed
//               before each query), with every allocation of the DLL failing.
// Once all are at it, the main thread calls ExitProcess(kExitCode). The
// process must end at once with that code; the test of it runs this host
// many times.
//
// As a control, "control KIND" loads no library: its workers are as busy in
// the same three ways with the system's own functions alone (a call that
// answers at once; converting a name to narrow text and comparing it; the
// heap's allocation functions), so that a hang it shows is not the library's.
//
// "inspect PID" prints what the process PID, a try that hung, is doing (its
// threads' stacks, the loader lock), and last, if its hang is Wine's alone,
// that verdict: the test of exit reads it.
// Usage: exit_host.exe [control] scheme|category|allocation | inspect PID
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "connector/base/guids.h"
#include "ovconnector/ovconnector.h"
#include "tests/outside/allocation_failure_injector.h"
#include "tests/outside/exit_host/hung_process.h"
#include "tests/support/host_table.h"
#include "tools/export_of.h"

namespace {

const UINT kExitCode = 42;
const UINT kBadUse = 2;
const UINT kRoadBroken = 3;
const int kWorkers = 3;

enum Kind { kScheme, kCategory, kAllocation };

struct Worker {
  Kind kind;
  IColorTable* table;  // null: the control's worker
  HANDLE ready;
};

const HostTable g_nullCategory(nullptr, 0x00123456);

// The control's work of each kind, with no library loaded.
void ControlCall(Kind kind, BSTR unknown) {
  switch (kind) {
    case kScheme: GetCurrentThreadId(); break;
    case kCategory: {
      char narrow[16];
      const int length = WideCharToMultiByte(CP_ACP, 0, unknown, -1, narrow, sizeof narrow, nullptr,
                                             nullptr);
      if (length > 0 && lstrcmpA(narrow, "List") == 0) {
        narrow[0] = 0;
      }
      break;
    }
    case kAllocation: HeapFree(GetProcessHeap(), 0, HeapAlloc(GetProcessHeap(), 0, 64)); break;
  }
}

DWORD WINAPI Work(void* argument) {
  Worker& worker = *static_cast<Worker*>(argument);
  BSTR list = SysAllocString(L"List");
  BSTR unknown = SysAllocString(L"Unknown");
  for (long call = 0;; ++call) {
    COLORREF color = 0;
    if (worker.table == nullptr) {
      ControlCall(worker.kind, unknown);
    } else {
      switch (worker.kind) {
        case kScheme: worker.table->SetScheme(nullptr); break;
        case kCategory:
          worker.table->GetColor(unknown, static_cast<NCAColorIndex>(1), &color);
          break;
        case kAllocation:
          worker.table->TrimCache(0);
          worker.table->GetColor(list, static_cast<NCAColorIndex>(114), &color);
          break;
      }
    }
    if (call == 0) {
      SetEvent(worker.ready);
    }
  }
}

// Starts the workers and, once all are at work, ends the process under them.
int ExitUnderWorkers(Worker* workers, HANDLE* ready) {
  for (int i = 0; i < kWorkers; ++i) {
    if (CreateThread(nullptr, 0, Work, &workers[i], 0, nullptr) == nullptr) {
      return kRoadBroken;
    }
  }
  if (WaitForMultipleObjects(kWorkers, ready, TRUE, 10000) != WAIT_OBJECT_0) {
    return kRoadBroken;
  }
  // A moment that differs from try to try, so that the workers are caught
  // at different points of their calls.
  Sleep(GetTickCount() % 3);
  ExitProcess(kExitCode);
}

}  // namespace

// Prints the inspection of the process `id`.
int Inspect(DWORD id) {
  const HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, id);
  if (process == nullptr) {
    std::printf("cannot open process %04lx, error %lu\n", static_cast<unsigned long>(id),
                static_cast<unsigned long>(GetLastError()));
    return kBadUse;
  }
  const HungProcess hung = InspectHungProcess(process, id, "OVConnector");
  std::printf("%s", Describe(hung, "OVConnector.dll").c_str());
  if (WinesAlone(hung)) {
    std::printf("%s\n", kWinesAloneVerdict);
  }
  std::fflush(stdout);
  // Without the process's own unloading, which the inspection must not wait
  // for.
  TerminateProcess(GetCurrentProcess(), 0);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "inspect") == 0) {
    return Inspect(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 10)));
  }
  const bool control = argc == 3 && std::strcmp(argv[1], "control") == 0;
  if (argc != (control ? 3 : 2)) {
    return kBadUse;
  }
  const char* const name = argv[argc - 1];
  const Kind kind = std::strcmp(name, "scheme") == 0     ? kScheme
                    : std::strcmp(name, "category") == 0 ? kCategory
                                                         : kAllocation;
  Worker workers[kWorkers];
  HANDLE ready[kWorkers];
  if (control) {
    for (int i = 0; i < kWorkers; ++i) {
      ready[i] = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      workers[i] = {kind, nullptr, ready[i]};
    }
    return ExitUnderWorkers(workers, ready);
  }
  HMODULE dll = LoadLibraryW(L"OVConnector.dll");
  typedef HRESULT(STDAPICALLTYPE * GetClassObjectFn)(REFCLSID, REFIID, void**);
  const GetClassObjectFn getClassObject =
      dll != nullptr ? ExportOf<GetClassObjectFn>(dll, "DllGetClassObject") : nullptr;
  IClassFactory* factory = nullptr;
  if (getClassObject == nullptr || InjectAllocationFailuresInto(dll) == 0 ||
      getClassObject(CLSID_OVConnector, IID_IClassFactory, reinterpret_cast<void**>(&factory)) !=
          S_OK) {
    return kRoadBroken;
  }
  for (int i = 0; i < kWorkers; ++i) {
    void* table = nullptr;
    if (factory->CreateInstance(nullptr, IID_IColorTable, &table) != S_OK) {
      return kRoadBroken;
    }
    workers[i] = {kind, static_cast<IColorTable*>(table),
                  CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    ready[i] = workers[i].ready;
    if (kind == kCategory) {
      workers[i].table->SetOnDemandTable(g_nullCategory.Table());
    }
  }
  // Armed for good: the process ends under it.
  const FailingAllocations failing(kind == kAllocation ? FailingAllocations::kEvery
                                                       : FailingAllocations::kNone);
  return ExitUnderWorkers(workers, ready);
}
