// The whole road of a host, again and again, through the real COM runtime:
// create the master, connect, take the UI connector and its colour table, a
// hundred queries over several categories, release and disconnect. After
// every cycle the DLL may unload, and the process's private memory must not
// grow between the end of the first thousand cycles and the last one.
// OVC_SOAK_CYCLES sets the number of cycles (`make soak` runs 100,000).
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "connector/base/guids.h"
#include "connector/color/color_table_interface.h"
#include "connector/ui/master_ui_connector_interface.h"
#include "connector/ui/ui_connector_interface.h"
#include "registered_dll.h"

namespace {

using Soak = RegisteredDllTest;

const long kDefaultCycles = 3000;
const long kBaselineCycles = 1000;
// A leak of even a few bytes a cycle shows over tens of thousands of cycles;
// the heap's own page-sized steps stay below this.
const SIZE_T kGrowthBound = 256 * 1024;

long Cycles() {
  const char* text = std::getenv("OVC_SOAK_CYCLES");
  const long cycles = text != nullptr ? std::atol(text) : kDefaultCycles;
  return cycles > kBaselineCycles ? cycles : kBaselineCycles + 1;
}

// The process's private bytes (its commit charge): PrivateUsage, which on
// Windows equals PagefileUsage; Wine reports only the latter.
SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters = {};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(),
                            reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
    return 0;
  }
  
  return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

// The queries of one cycle: known indices of both built-in categories, an
// index that falls back, a category that does not exist, the empty one.
struct Query {
  const wchar_t* category;
  int index;
  COLORREF want;  // 0xDEADBEEF: no colour
};
const Query kQueries[] = {
    {L"Dialog", 7, 0x007E8385},  {L"Dialog", 104, 0x00FFDEA1}, {L"List", 114, 0x00656A9C},
    {L"List", 1, 0x0094999D},    {L"Dialog", 2, 0xDEADBEEF},   {L"Unknown", 7, 0xDEADBEEF},
    {L"", 7, 0xDEADBEEF},        {L"List", 63, 0x00000000},    {L"Dialog", 119, 0x0098A6D4},
    {L"List", 5, 0xDEADBEEF},
};
const int kQueriesPerCycle = 100;

// One cycle of the road; false at the first answer that is wrong.
bool Cycle(BSTR* names) {
  void* object = nullptr;
  if (CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IMasterUIConnector, &object) !=
          S_OK ||
      object == nullptr) {
    return false;
  }
  IMasterUIConnector* master = static_cast<IMasterUIConnector*>(object);
  bool right = master->Connect() == 1;
  IUIConnector* ui = nullptr;
  right = right && master->GetUIConnector(&ui) == 1;
  if (ui != nullptr) {
    void* table = nullptr;
    right = right && ui->QueryInterface(IID_IColorTable, &table) == S_OK && table != nullptr;
    if (table != nullptr) {
      IColorTable* colors = static_cast<IColorTable*>(table);
      const int kinds = static_cast<int>(sizeof kQueries / sizeof kQueries[0]);
      for (int i = 0; i < kQueriesPerCycle; ++i) {
        const Query& query = kQueries[i % kinds];
        COLORREF got = 0xDEADBEEF;
        const int found = colors->GetColor(names[i % kinds], static_cast<NCAColorIndex>(query.index), &got);
        right = right && found == (query.want != 0xDEADBEEF ? 1 : 0) && got == query.want;
      }
      colors->Release();
    }
    ui->Release();
  }
  right = master->Disconnect() == 1 && right;
  right = master->Release() == 0 && right;
  return right;
}

TEST_F(Soak, TheWholeRoadAgainAndAgainLeavesMemoryFlat) {
  const int kinds = static_cast<int>(sizeof kQueries / sizeof kQueries[0]);
  BSTR names[sizeof kQueries / sizeof kQueries[0]];
  for (int i = 0; i < kinds; ++i) {
    names[i] = SysAllocString(kQueries[i].category);
  }
  const long cycles = Cycles();
  SIZE_T baseline = 0;
  long wrong = 0;
  long locked = 0;
  for (long cycle = 1; cycle <= cycles; ++cycle) {
    if (!Cycle(names)) {
      ++wrong;
    }
    if (LoadedDllCanUnloadNow() != S_OK) {
      ++locked;
    }
    if (cycle == kBaselineCycles) {
      baseline = PrivateBytes();
    }
  }
  const SIZE_T last = PrivateBytes();
  for (int i = 0; i < kinds; ++i) {
    SysFreeString(names[i]);
  }
  const long growth = static_cast<long>(last) - static_cast<long>(baseline);
  std::printf("[ soak     ] %ld cycles of %d queries; private memory %lu KB after %ld cycles, "
              "%lu KB after the last: growth %ld KB (bound %lu KB)\n",
              cycles, kQueriesPerCycle, static_cast<unsigned long>(baseline / 1024), kBaselineCycles,
              static_cast<unsigned long>(last / 1024), growth / 1024,
              static_cast<unsigned long>(kGrowthBound / 1024));
  EXPECT_EQ(wrong, 0) << "cycles with a wrong answer";
  EXPECT_EQ(locked, 0) << "cycles after which DllCanUnloadNow was not S_OK";
  EXPECT_GT(baseline, 0u) << "the process's private memory could not be read";
  EXPECT_LE(growth, static_cast<long>(kGrowthBound)) << "private memory grew";
}

}  // namespace
