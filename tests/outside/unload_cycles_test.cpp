// A host that frees the library whenever it may and loads it again on the
// next request, in a process that now and then runs out of memory. Every
// cycle loads the DLL, walks a road with the allocations of one step failing
// (every one of them, or only the n-th; or none), releases everything and
// frees the library, by file or through the COM runtime. Each call answers
// its right answer, or its failure value once an allocation has failed.
// After every cycle the library is really gone: no copy of it is mapped, and
// its file opens for writing, as an installer replacing it needs. And nothing
// is lost per cycle: the next free TLS index, the heap's bytes in use and the
// process's open handles stay where they were after the first cycles.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "allocation_failure_injector.h"
#include "connector/base/guids.h"
#include "connector/com/handles.h"
#include "connector/com/owned_ref.h"
#include "loaded_dll.h"
#include "ovconnector/ovconnector.h"
#include "process_resources.h"
#include "registered_dll.h"
#include "tests/support/import_patch.h"

namespace {

// The first cycles settle the runtime's and Wine's own one-time allocations;
// the cycles after them are measured. A library that loses a TLS index per
// load runs out of them (at about 1,086 here) before the last cycle.
const int kSettlingCycles = 100;
const int kMeasuredCycles = 1500;
// Far below the 1,500 x 16 bytes that the smallest leak of a block per cycle
// would add, and room for the loader's and COM's own reuse of their blocks.
const long kHeapGrowthBound = 4096;

const COLORREF kNoColor = 0xDEADBEEF;  // not a COLORREF: the top byte is 0

// Which allocations of one cycle fail: those made during one step of the
// road, all of them or only the n-th; a step of -1 fails none.
struct FailurePlan {
  int step;
  FailingAllocations::Which which;
  long nth;
};
const FailurePlan kNoFailure = {-1, FailingAllocations::kNone, 0};

// One cycle of a road under its plan: counts each step's allocations, and
// keeps the first wrong answer.
class Cycle {
 public:
  Cycle(const FailurePlan& plan, int steps) : m_plan(plan), m_calls(steps, 0) {}

  const FailurePlan& Plan() const { return m_plan; }
  long CallsOf(int step) const { return m_calls[step]; }
  long Failed() const { return m_failed; }
  const std::string& Wrong() const { return m_wrong; }

 private:
  friend class Step;
  FailurePlan m_plan;
  std::vector<long> m_calls;  // the DLL's allocation calls, per step
  long m_failed = 0;          // of them, the ones failed
  std::string m_wrong;        // the first wrong answer; empty when none
};

// The calls of one step of a road, with the DLL's allocations failing as
// the cycle's plan says for this step.
class Step {
 public:
  Step(Cycle& cycle, int step)
      : m_cycle(cycle),
        m_step(step),
        m_armed(cycle.m_plan.step == step ? cycle.m_plan.which : FailingAllocations::kNone,
                cycle.m_plan.nth) {}
  ~Step() {
    m_cycle.m_calls[m_step] += m_armed.Calls();
    m_cycle.m_failed += m_armed.Failed();
  }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;

  // One answer: the right one; or, once an allocation of this cycle has
  // failed, the call's failure value. Answers whether it was right.
  bool Expect(bool right, bool failure, const char* what, long got) {
    const bool anyFailed = m_cycle.m_failed + m_armed.Failed() > 0;
    if (!right && !(anyFailed && failure) && m_cycle.m_wrong.empty()) {
      char text[200];
      std::snprintf(text, sizeof text, "%s answered %#lx%s", what, static_cast<unsigned long>(got),
                    anyFailed ? "" : " with no allocation failed");
      m_cycle.m_wrong = text;
    }
    return right;
  }

  // A colour query: 1 with the colour, or 0 with the colour untouched.
  void ExpectColor(IColorTable* table, BSTR category, int index, COLORREF want) {
    COLORREF got = kNoColor;
    const int found = table->GetColor(category, static_cast<NCAColorIndex>(index), &got);
    Expect(found == 1 && got == want, found == 0 && got == kNoColor, "GetColor",
           found == 1 ? static_cast<long>(got) : found);
  }

 private:
  Cycle& m_cycle;
  int m_step;
  FailingAllocations m_armed;
};

// The categories the roads query, made once: the host's strings are not the
// library's to fail.
struct Categories {
  UniqueBstr dialog = UniqueBstr::Adopt(SysAllocString(L"Dialog"));  // preloaded by Initialize
  UniqueBstr list = UniqueBstr::Adopt(SysAllocString(L"List"));      // built on its first query
};

void ExpectBuiltInColors(Step& step, IColorTable* table, const Categories& categories) {
  step.ExpectColor(table, categories.dialog.Get(), 7, 0x007E8385);
  step.ExpectColor(table, categories.list.Get(), 114, 0x00656A9C);
  step.ExpectColor(table, categories.dialog.Get(), 104, 0x00FFDEA1);
}

// A road: its steps' names, and one walk of it whose last step frees the
// library.
struct Road {
  const char* name;
  std::vector<const char*> steps;
  void (*walk)(Cycle&, const Categories&);
  bool throughCom;  // whether the runtime's handles of failed activations are set aside
};

// The host loads the DLL by file: a class factory, a colour table,
// Initialize, queries, everything released, DllCanUnloadNow, FreeLibrary.
void WalkByFile(Cycle& cycle, const Categories& categories) {
  LoadedDll dll;
  if (dll.Module() == nullptr || InjectAllocationFailuresInto(dll.Module()) == 0) {
    Step(cycle, 0).Expect(false, false, "LoadLibraryW and the failure injector", 0);
    return;
  }
  IClassFactory* factory = nullptr;
  IColorTable* table = nullptr;
  {
    Step step(cycle, 0);
    const HRESULT got = dll.GetClassObject()(CLSID_OVConnector, IID_IClassFactory,
                                             reinterpret_cast<void**>(&factory));
    step.Expect(got == S_OK && factory != nullptr, got == E_OUTOFMEMORY && factory == nullptr,
                "DllGetClassObject", got);
  }
  if (factory != nullptr) {
    Step step(cycle, 1);
    void* object = nullptr;
    const HRESULT got = factory->CreateInstance(nullptr, IID_IColorTable, &object);
    step.Expect(got == S_OK && object != nullptr, got == E_OUTOFMEMORY && object == nullptr,
                "CreateInstance(IColorTable)", got);
    table = got == S_OK ? static_cast<IColorTable*>(object) : nullptr;
  }
  if (table != nullptr) {
    {
      Step step(cycle, 2);
      const int loaded = table->Initialize();
      step.Expect(loaded == 1, loaded == 0, "Initialize", loaded);
    }
    Step step(cycle, 3);
    ExpectBuiltInColors(step, table, categories);
  }
  {
    Step step(cycle, 4);
    if (table != nullptr) {
      const ULONG left = table->Release();
      step.Expect(left == 0, false, "the table's last Release", static_cast<long>(left));
    }
    if (factory != nullptr) {
      const ULONG left = factory->Release();
      step.Expect(left == 0, false, "the factory's last Release", static_cast<long>(left));
    }
  }
  {
    Step step(cycle, 5);
    const HRESULT got = dll.CanUnloadNow()();
    step.Expect(got == S_OK, false, "DllCanUnloadNow", got);
  }
  Step step(cycle, 6);
  step.Expect(dll.Free(), false, "FreeLibrary", 0);
}

const Road kByFile = {"LoadLibraryW, class factory, colour table, FreeLibrary",
                      {"DllGetClassObject", "CreateInstance(IColorTable)", "Initialize", "GetColor",
                       "Release", "DllCanUnloadNow", "FreeLibrary"},
                      WalkByFile,
                      false};

// Wine's COM runtime keeps a handle or two of every activation with
// CLSCTX_ALL that no in-process server answers, having gone on to look for a
// local server. They are the runtime's, not the library's: the failed
// activations are counted (the library's own, of its siblings, through its
// import of CoCreateInstance), and the handles the runtime keeps of one are
// measured on the connector's class with its server out of memory.
typedef HRESULT(STDAPICALLTYPE* CoCreateInstanceFn)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
CoCreateInstanceFn g_coCreateInstance;
long g_failedActivations = 0;

HRESULT STDAPICALLTYPE CountingCoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context,
                                                REFIID iid, LPVOID* object) {
  const HRESULT got = g_coCreateInstance(clsid, outer, context, iid, object);
  g_failedActivations += FAILED(got) ? 1 : 0;
  return got;
}

double RuntimeHandlesPerFailedActivation() {
  const int activations = 16;
  DWORD before = 0;
  {
    LoadedDll dll;
    if (dll.Module() == nullptr || InjectAllocationFailuresInto(dll.Module()) == 0) {
      return 0;
    }
    const FailingAllocations every(FailingAllocations::kEvery);
    for (int i = 0; i <= activations; ++i) {
      before = i == 1 ? OpenHandleCount() : before;  // after the first, for its one-time set-up
      void* object = nullptr;
      CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IMasterUIConnector, &object);
    }
  }
  const DWORD after = OpenHandleCount();
  CoFreeUnusedLibrariesEx(0, 0);
  return static_cast<double>(after - before) / activations;
}

// The host goes through the COM runtime: the master, Connect, the UI
// connector and its colour table, queries, everything released and
// disconnected, then CoFreeUnusedLibrariesEx with no delay, as an idle
// host's runtime frees the library. The test's own load of the same file
// comes first, only so that the injector is in place before the runtime's
// first call, and is freed before the runtime's.
void WalkThroughCom(Cycle& cycle, const Categories& categories) {
  LoadedDll dll;
  if (dll.Module() == nullptr || InjectAllocationFailuresInto(dll.Module()) == 0 ||
      !PatchImport(dll.Module(), "ole32.dll", "CoCreateInstance", &CountingCoCreateInstance,
                   &g_coCreateInstance)) {
    Step(cycle, 0).Expect(false, false, "LoadLibraryW and the failure injector", 0);
    return;
  }
  OwnedRef<IMasterUIConnector> master;
  {
    Step step(cycle, 0);
    const HRESULT got = CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL,
                                         IID_IMasterUIConnector, master.PutVoid());
    // Wine's runtime answers a class whose server failed as one it could
    // not find, having looked for a local server as well.
    step.Expect(got == S_OK && master,
                (got == E_OUTOFMEMORY || got == REGDB_E_CLASSNOTREG) && !master,
                "CoCreateInstance(IMasterUIConnector)", got);
    g_failedActivations += FAILED(got) ? 1 : 0;
  }
  if (master) {
    {
      Step step(cycle, 1);
      const int connected = master->Connect();
      step.Expect(connected == 1, connected == 0, "Connect", connected);
    }
    OwnedRef<IUIConnector> ui;
    {
      Step step(cycle, 2);
      const int took = master->GetUIConnector(ui.Put());
      step.Expect(took == 1 && ui, took == 0 && !ui, "GetUIConnector", took);
    }
    OwnedRef<IColorTable> colors;
    if (ui) {
      Step step(cycle, 3);
      const HRESULT got = ui->QueryInterface(IID_IColorTable, colors.PutVoid());
      // A table that cannot be made is an S_OK with no table; a scheme name
      // that cannot be copied, E_OUTOFMEMORY.
      step.Expect(got == S_OK && colors, (got == S_OK || got == E_OUTOFMEMORY) && !colors,
                  "QueryInterface(IColorTable)", got);
    }
    if (colors) {
      Step step(cycle, 4);
      ExpectBuiltInColors(step, colors.Get(), categories);
    }
    Step step(cycle, 5);
    // The UI connector holds the table: the master's Disconnect lets it go.
    colors.Reset();
    ui.Reset();
    const int disconnected = master->Disconnect();
    step.Expect(disconnected == 1, false, "Disconnect", disconnected);
    const ULONG left = master.Detach()->Release();
    step.Expect(left == 0, false, "the master's last Release", static_cast<long>(left));
  }
  dll.Free();
  Step step(cycle, 6);
  CoFreeUnusedLibrariesEx(0, 0);
}

const Road kThroughCom = {"CoCreateInstance road, CoFreeUnusedLibrariesEx",
                          {"CoCreateInstance(IMasterUIConnector)", "Connect", "GetUIConnector",
                           "QueryInterface(IColorTable)", "GetColor", "Release and Disconnect",
                           "CoFreeUnusedLibrariesEx"},
                          WalkThroughCom,
                          true};

std::string Describe(const Road& road, const FailurePlan& plan) {
  if (plan.step < 0) {
    return "no allocation failing";
  }
  std::string text = road.steps[plan.step];
  if (plan.which == FailingAllocations::kEvery) {
    return text + ", every allocation failing";
  }
  return text + ", only allocation " + std::to_string(plan.nth) + " failing";
}

// The plans of a road, from the allocations each step makes in a cycle in
// which none fails: none; then, step by step, every one failing and each one
// alone.
std::vector<FailurePlan> PlansFor(const Road& road, const Cycle& clean) {
  std::vector<FailurePlan> plans = {kNoFailure};
  for (int step = 0; step < static_cast<int>(road.steps.size()); ++step) {
    plans.push_back({step, FailingAllocations::kEvery, 0});
    for (long nth = 1; nth <= clean.CallsOf(step); ++nth) {
      plans.push_back({step, FailingAllocations::kOnlyNth, nth});
    }
  }
  return plans;
}

void CycleThrough(const Road& road) {
  const Categories categories;
  const std::wstring dllPath = BuiltDllPath();
  Cycle clean(kNoFailure, static_cast<int>(road.steps.size()));
  road.walk(clean, categories);
  ASSERT_EQ(clean.Wrong(), "") << "with no allocation failing";
  ASSERT_FALSE(ModuleLoaded(L"OVConnector.dll")) << "the DLL stayed mapped after the first cycle";
  const std::vector<FailurePlan> plans = PlansFor(road, clean);

  int wrong = 0, mapped = 0, locked = 0;
  long failed = 0;
  ProcessResources settled = {};
  for (int cycle = 1; cycle <= kSettlingCycles + kMeasuredCycles; ++cycle) {
    const FailurePlan& plan = plans[static_cast<size_t>(cycle) % plans.size()];
    Cycle run(plan, static_cast<int>(road.steps.size()));
    road.walk(run, categories);
    failed += run.Failed();
    const bool isMapped = ModuleLoaded(L"OVConnector.dll");
    const bool isLocked = !OpensForWriting(dllPath.c_str());
    if (!run.Wrong().empty() || isMapped || isLocked) {
      if (wrong + mapped + locked == 0) {
        ADD_FAILURE() << "cycle " << cycle << " (" << Describe(road, plan)
                      << "): " << (run.Wrong().empty() ? "" : run.Wrong() + "; ")
                      << (isMapped ? "the DLL is still mapped; " : "")
                      << (isLocked ? "its file does not open for writing" : "");
      }
      wrong += !run.Wrong().empty();
      mapped += isMapped;
      locked += isLocked;
    }
    if (cycle == kSettlingCycles) {
      settled = MeasureProcessResources();
      g_failedActivations = 0;
    }
  }
  const ProcessResources last = MeasureProcessResources();
  const long runtimeHandles =
      road.throughCom
          ? static_cast<long>(RuntimeHandlesPerFailedActivation() * g_failedActivations + 0.5)
          : 0;
  const long heapGrowth = static_cast<long>(last.heapBytes) - static_cast<long>(settled.heapBytes);
  std::printf(
      "[ unload   ] %s: %d cycles over %zu failure plans (%zu steps), %ld allocations "
      "failed; after cycles %d and %d: next TLS index %lu -> %lu, heap in use %lu -> %lu "
      "bytes (%+ld), open handles %lu -> %lu (%ld kept by the runtime of %ld failed "
      "activations)\n",
      road.name, kSettlingCycles + kMeasuredCycles, plans.size(), road.steps.size(), failed,
      kSettlingCycles, kSettlingCycles + kMeasuredCycles,
      static_cast<unsigned long>(settled.nextTlsIndex),
      static_cast<unsigned long>(last.nextTlsIndex), static_cast<unsigned long>(settled.heapBytes),
      static_cast<unsigned long>(last.heapBytes), heapGrowth,
      static_cast<unsigned long>(settled.handles), static_cast<unsigned long>(last.handles),
      runtimeHandles, g_failedActivations);
  EXPECT_EQ(wrong, 0) << "cycles with a wrong answer";
  EXPECT_EQ(mapped, 0) << "cycles after which the DLL stayed mapped";
  EXPECT_EQ(locked, 0) << "cycles after which the DLL's file did not open for writing";
  EXPECT_GT(failed, 0) << "no allocation was failed: the cycles tested no failure path";
  EXPECT_EQ(last.nextTlsIndex, settled.nextTlsIndex) << "thread-local-storage indices lost";
  EXPECT_LE(heapGrowth, kHeapGrowthBound) << "heap grew";
  EXPECT_LE(static_cast<long>(last.handles) - static_cast<long>(settled.handles), runtimeHandles)
      << "handles lost, beside those the runtime keeps of failed activations";
}

TEST(UnloadCycles, LoadedByFileTheLibraryIsGoneAfterEveryCycleAndLosesNothing) {
  CycleThrough(kByFile);
}

using UnloadCyclesThroughCom = RegisteredDllTest;

TEST_F(UnloadCyclesThroughCom, FreedByTheRuntimeTheLibraryIsGoneAfterEveryCycleAndLosesNothing) {
  CycleThrough(kThroughCom);
}

}  // namespace
