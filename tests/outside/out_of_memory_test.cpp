// Each road of a host through the loaded DLL in a process out of memory:
// every allocation the DLL makes failing, then each one alone (the n-th, for
// n = 1, 2, ... until a run makes fewer than n). They are failed at the DLL's
// imports, so the library's runtime, if it had one, would meet them too.
// Every call answers its failure value or its right answer, nothing crashes
// and nothing unwinds into the host; once memory is back the same objects
// answer right, and everything released, the DLL may unload. The program is
// also built as a 32-bit host that has libgcc's DLL loaded, as every MinGW
// program linked without -static has.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "allocation_failure_injector.h"
#include "connector/base/guids.h"
#include "connector/color/category_cache.h"
#include "connector/com/handles.h"
#include "connector/com/owned_ref.h"
#include "loaded_dll.h"
#include "ovconnector/ovconnector.h"
#include "registered_dll.h"
#include "tests/support/host_table.h"

namespace {

const COLORREF kNoColor = 0xDEADBEEF;  // not a COLORREF: the top byte is 0
const COLORREF kDialog7 = 0x007E8385;
const COLORREF kDialog104 = 0x00FFDEA1;
const COLORREF kList114 = 0x00656A9C;
const COLORREF kList1 = 0x0094999D;
// Far more allocations than any road of this library makes: a sweep that
// gets here is looping, not sweeping.
const long kSweepLimit = 100000;

// A query under failure: 1 with the right colour, or 0 with the colour
// untouched. `want` is kNoColor for a query with no answer. Answers whether
// it answered.
bool Query(IColorTable* table, const wchar_t* category, int index, COLORREF want) {
  const UniqueBstr name = UniqueBstr::Adopt(category != nullptr ? SysAllocString(category)
                                                                : nullptr);
  COLORREF got = kNoColor;
  const int found = table->GetColor(name.Get(), static_cast<NCAColorIndex>(index), &got);
  EXPECT_TRUE(found == 0 ? got == kNoColor : found == 1 && got == want)
      << "GetColor(" << (category != nullptr ? "a category" : "null") << ", " << index << "): got "
      << found << " with colour " << std::hex << got << ", want 0 with the colour "
      << "untouched or 1 with " << want;
  return found == 1;
}

// Host tables: seven on-demand categories C1..C7 under "Normal", each with a
// colour at index 1, and one with C1 and a common category.
COLORREF ColourOf(int category) {
  return 0x00100000u + static_cast<COLORREF>(category);
}
const wchar_t* const kHostNames[] = {L"C1", L"C2", L"C3", L"C4", L"C5", L"C6", L"C7"};
const COLORREF kCommon1 = 0x00C0C001;
const COLORREF kCommon2 = 0x00C0C002;

struct HostTables {
  HostTables() {
    const char* const names[] = {"C1", "C2", "C3", "C4", "C5", "C6", "C7"};
    for (int i = 1; i <= 7; ++i) {
      seven.Add(names[i - 1], ColourOf(i));
    }
    withCommon.Add("C1", ColourOf(1))
        .Add("NCAll_Common", {{static_cast<NCAColorIndex>(1), {kFixedColorKind, kCommon1}},
                              {static_cast<NCAColorIndex>(2), {kFixedColorKind, kCommon2}}});
  }
  HostTable seven;
  HostTable withCommon;
};

bool QueryHost(IColorTable* table, int category) {
  return Query(table, kHostNames[category - 1], 1, ColourOf(category));
}

void ExpectBuiltInAnswers(IColorTable* table) {
  EXPECT_TRUE(Query(table, L"Dialog", 7, kDialog7));
  EXPECT_TRUE(Query(table, L"List", 114, kList114));
  EXPECT_TRUE(Query(table, L"Dialog", 104, kDialog104));
  EXPECT_TRUE(Query(table, L"List", 1, kList1));
  EXPECT_FALSE(Query(table, L"Dialog", 2, kNoColor));
  EXPECT_FALSE(Query(table, nullptr, 7, kNoColor));
  EXPECT_STREQ(table->GetScheme(), "Normal");
}

// With memory back: Initialize loads, and the built-in data answers.
void ExpectRecovers(IColorTable* table) {
  EXPECT_EQ(table->Initialize(), 1) << "Initialize failed with memory back";
  ExpectBuiltInAnswers(table);
}

void ExpectHostCategoriesAnswer(IColorTable* table) {
  for (int i = 1; i <= 7; ++i) {
    EXPECT_TRUE(QueryHost(table, i)) << "C" << i;
  }
}

// A road over one colour table, made before each run with memory there.
struct Road {
  const char* name;
  std::function<void(IColorTable*)> prepare;  // memory there
  std::function<void(IColorTable*)> run;      // the allocations failing
  std::function<void(IColorTable*)> verify;   // memory back
};

class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_dll.Module(), nullptr) << "cannot load the DLL";
    ASSERT_GT(InjectAllocationFailuresInto(m_dll.Module()), 0);
  }
  void TearDown() override { EXPECT_EQ(m_dll.CanUnloadNow()(), S_OK) << "something left behind"; }

  IColorTable* MakeTable() {
    OwnedRef<IClassFactory> factory;
    OwnedRef<IColorTable> table;
    EXPECT_EQ(m_dll.GetClassObject()(CLSID_OVConnector, IID_IClassFactory, factory.PutVoid()),
              S_OK);
    if (factory) {
      EXPECT_EQ(factory->CreateInstance(nullptr, IID_IColorTable, table.PutVoid()), S_OK);
    }
    return table.Detach();
  }

  // Runs `run` with every allocation failing, then with each alone, and
  // prints how many runs met a failure.
  void Sweep(const char* name, const std::function<void()>& prepare,
             const std::function<void()>& run, const std::function<void()>& verify,
             const std::function<void()>& tearDown) {
    long failedRuns = 0;
    long allocations = 0;
    for (long nth = 0; nth <= kSweepLimit; ++nth) {
      SCOPED_TRACE(nth == 0 ? std::string("every allocation failing")
                            : "allocation " + std::to_string(nth) + " failing");
      prepare();
      if (HasFailure()) {
        return;
      }
      long calls = 0, failed = 0;
      {
        const FailingAllocations failing(
            nth == 0 ? FailingAllocations::kEvery : FailingAllocations::kOnlyNth, nth);
        run();
        calls = failing.Calls();
        failed = failing.Failed();
      }
      verify();
      tearDown();
      EXPECT_EQ(m_dll.CanUnloadNow()(), S_OK) << "objects or locks left behind";
      if (HasFailure()) {
        return;
      }
      if (nth > 0 && failed == 0) {
        allocations = calls;
        break;
      }
      failedRuns += failed > 0 ? 1 : 0;
    }
    std::printf("[ oom      ] %s: %ld allocations, %ld runs with a failure\n", name, allocations,
                failedRuns);
    EXPECT_GT(allocations, 0) << name << ": the road allocates nothing, so the sweep tests nothing";
  }

  void Sweep(const Road& road) {
    IColorTable* table = nullptr;
    Sweep(
        road.name,
        [&] {
          table = MakeTable();
          ASSERT_NE(table, nullptr);
          road.prepare(table);
        },
        [&] { road.run(table); }, [&] { road.verify(table); },
        [&] {
          EXPECT_EQ(table->Release(), 0u) << "a reference was left on the table";
          table = nullptr;
        });
  }

  LoadedDll m_dll;
};

TEST_F(OutOfMemory, TheRoadFromTheClassFactoryToGetColorAndBack) {
  Sweep(
      "class factory to GetColor and back", [] {},
      [&] {
        IClassFactory* factory = nullptr;
        const HRESULT got = m_dll.GetClassObject()(CLSID_OVConnector, IID_IClassFactory,
                                                   reinterpret_cast<void**>(&factory));
        EXPECT_TRUE(got == S_OK || (got == E_OUTOFMEMORY && factory == nullptr)) << std::hex << got;
        if (factory == nullptr) {
          return;
        }
        void* object = nullptr;
        const HRESULT created = factory->CreateInstance(nullptr, IID_IColorTable, &object);
        EXPECT_TRUE(created == S_OK || (created == E_OUTOFMEMORY && object == nullptr))
            << std::hex << created;
        EXPECT_EQ(factory->Release(), 0u);
        if (created != S_OK) {
          return;
        }
        IColorTable* table = static_cast<IColorTable*>(object);
        const int loaded = table->Initialize();
        EXPECT_TRUE(loaded == 0 || loaded == 1) << loaded;
        Query(table, L"Dialog", 7, kDialog7);
        Query(table, L"List", 114, kList114);
        EXPECT_EQ(table->Release(), 0u);
      },
      [&] {
        IColorTable* table = MakeTable();
        ASSERT_NE(table, nullptr);
        ExpectRecovers(table);
        EXPECT_EQ(table->Release(), 0u);
      },
      [] {});
}

TEST_F(OutOfMemory, EachRoadOfTheColourTable) {
  const HostTables host;
  int normal = -1;
  const Road roads[] = {
      {"Initialize", [](IColorTable*) {},
       [](IColorTable* table) {
         const int loaded = table->Initialize();
         EXPECT_TRUE(loaded == 0 || loaded == 1) << loaded;
       },
       ExpectRecovers},
      {"SetScheme", [](IColorTable* table) { ASSERT_EQ(table->Initialize(), 1); },
       [&](IColorTable* table) {
         // Away to a scheme that is not there, then back.
         EXPECT_EQ(table->SetScheme("Other"), 0);
         normal = table->SetScheme("Normal");
         EXPECT_TRUE(normal == 0 || normal == 1) << normal;
       },
       [&](IColorTable* table) {
         const char* scheme = table->GetScheme();
         EXPECT_TRUE(std::strcmp(scheme, "Normal") == 0 || std::strcmp(scheme, "Other") == 0)
             << scheme;
         if (normal == 1) {
           ExpectBuiltInAnswers(table);
         }
         ExpectRecovers(table);
       }},
      {"GetColor building a category on demand",
       [](IColorTable* table) { ASSERT_EQ(table->Initialize(), 1); },
       [](IColorTable* table) {
         Query(table, L"List", 114, kList114);
         Query(table, L"List", 1, kList1);
       },
       [](IColorTable* table) {
         ExpectBuiltInAnswers(table);
         ExpectRecovers(table);
       }},
      {"GetColor evicting the oldest cached category",
       [&](IColorTable* table) {
         table->SetOnDemandTable(host.seven.Table());
         for (unsigned i = 1; i <= CategoryCache::kHeld; ++i) {
           ASSERT_TRUE(QueryHost(table, static_cast<int>(i)));
         }
       },
       [](IColorTable* table) {
         QueryHost(table, 7);  // evicts C1
         QueryHost(table, 1);  // built again, evicts C2
         QueryHost(table, 2);
       },
       ExpectHostCategoriesAnswer},
      {"GetColor falling back to the common category",
       [&](IColorTable* table) { table->SetOnDemandTable(host.withCommon.Table()); },
       [](IColorTable* table) {
         Query(table, L"C1", 2, kCommon2);       // an index C1 lacks
         Query(table, L"Unknown", 1, kCommon1);  // a category not there
         Query(table, L"", 2, kCommon2);         // the empty category
         Query(table, L"C1", 3, kNoColor);       // in neither
       },
       [](IColorTable* table) {
         EXPECT_TRUE(Query(table, L"C1", 2, kCommon2));
         EXPECT_TRUE(Query(table, L"Unknown", 1, kCommon1));
         EXPECT_TRUE(Query(table, L"", 2, kCommon2));
         EXPECT_TRUE(Query(table, L"C1", 1, ColourOf(1)));
       }},
      {"TrimCache",
       [&](IColorTable* table) {
         table->SetOnDemandTable(host.seven.Table());
         for (unsigned i = 1; i <= CategoryCache::kHeld; ++i) {
           ASSERT_TRUE(QueryHost(table, static_cast<int>(i)));
         }
       },
       [](IColorTable* table) {
         EXPECT_EQ(table->TrimCache(2), 0);  // C1..C3 go
         QueryHost(table, 1);                // built again
         EXPECT_EQ(table->TrimCache(0), 0);
         QueryHost(table, 1);
       },
       ExpectHostCategoriesAnswer},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    Sweep(road);
    if (HasFailure()) {
      return;
    }
  }
}

// The connection through the COM runtime, which loads the same file: the
// master, Connect, the UI connector and its colour table, queries, and back.
class OutOfMemoryThroughCom : public OutOfMemory {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunRegsvr32(false), 0u) << "regsvr32 could not register the DLL";
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    OutOfMemory::SetUp();
  }
  void TearDown() override {
    OutOfMemory::TearDown();
    CoUninitialize();
    EXPECT_EQ(RunRegsvr32(true), 0u) << "regsvr32 /u failed";
  }
};

TEST_F(OutOfMemoryThroughCom, TheRoadFromTheMasterConnectorToGetColorAndBack) {
  bool whole = false;
  Sweep(
      "master connector to GetColor and back", [] {},
      [&] {
        whole = false;
        OwnedRef<IMasterUIConnector> master;
        // Wine's runtime answers a class whose server failed as one it could
        // not find.
        const HRESULT got = CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL,
                                             IID_IMasterUIConnector, master.PutVoid());
        EXPECT_TRUE(got == S_OK ||
                    ((got == E_OUTOFMEMORY || got == REGDB_E_CLASSNOTREG) && !master))
            << std::hex << got;
        if (!master) {
          return;
        }
        const int connected = master->Connect();
        EXPECT_TRUE(connected == 0 || connected == 1) << connected;
        OwnedRef<IUIConnector> ui;
        const int took = master->GetUIConnector(ui.Put());
        EXPECT_EQ(took, connected);
        OwnedRef<IColorTable> colors;
        if (ui) {
          const HRESULT answered = ui->QueryInterface(IID_IColorTable, colors.PutVoid());
          // A table that cannot be made is an S_OK with no table; a scheme
          // name that cannot be copied, E_OUTOFMEMORY.
          EXPECT_TRUE(answered == S_OK || (answered == E_OUTOFMEMORY && !colors))
              << std::hex << answered;
        }
        if (colors) {
          const bool dialog = Query(colors.Get(), L"Dialog", 7, kDialog7);
          const bool list = Query(colors.Get(), L"List", 114, kList114);
          whole = dialog && list;
        }
        colors.Reset();
        ui.Reset();
        EXPECT_EQ(master->Disconnect(), 1);
        EXPECT_EQ(master.Detach()->Release(), 0u);
      },
      [&] {
        OwnedRef<IMasterUIConnector> master;
        ASSERT_EQ(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IMasterUIConnector,
                                   master.PutVoid()),
                  S_OK);
        ASSERT_EQ(master->Connect(), 1);
        OwnedRef<IUIConnector> ui;
        ASSERT_EQ(master->GetUIConnector(ui.Put()), 1);
        OwnedRef<IColorTable> colors;
        ASSERT_EQ(ui->QueryInterface(IID_IColorTable, colors.PutVoid()), S_OK);
        ASSERT_TRUE(colors);
        ExpectBuiltInAnswers(colors.Get());
        colors.Reset();
        ui.Reset();
        EXPECT_EQ(master->Disconnect(), 1);
      },
      [] {});
  EXPECT_TRUE(whole || HasFailure()) << "the last run, with nothing failing, did not answer whole";
}

}  // namespace
