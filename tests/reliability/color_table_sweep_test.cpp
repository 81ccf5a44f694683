// The colour table under allocation failure: every allocation of the
// library in each scenario fails in turn (objects, containers, narrow
// strings). Each call must answer its failure value or its correct answer,
// and once allocation works again the table must answer every query
// correctly. The leak checker runs when the program ends.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "connector/base/guids.h"
#include "connector/color/category_cache.h"
#include "connector/color/color_records.h"
#include "connector/module/exports.h"
#include "tests/reliability/allocation_sweep.h"
#include "tests/reliability/sweep_checks.h"
#include "tests/support/expected_builtin_colors.h"
#include "tests/support/host_table.h"

namespace reliability {
namespace {

// Built-in answers (the fixed colours, and the system colour of Dialog 1).
const COLORREF kDialog7 = BuiltinColor("Dialog", 7);
const COLORREF kDialog104 = BuiltinColor("Dialog", 104);
const COLORREF kList114 = BuiltinColor("List", 114);
const COLORREF kList1 = BuiltinColor("List", 1);
COLORREF Dialog1() {
  return GetSysColor(15);
}

// With allocation working: the table answers as the built-in data says.
void ExpectBuiltInAnswers(IColorTable* table) {
  ASSERT_NE(table, nullptr);
  const struct {
    const char* category;
    int index;
    COLORREF want;  // kPoison: no colour
  } kQueries[] = {
      {"Dialog", 7, kDialog7},  {"List", 114, kList114}, {"Dialog", 104, kDialog104},
      {"Dialog", 1, Dialog1()}, {"List", 1, kList1},     {"Dialog", 2, kPoison},
      {"List", 5, kPoison},     {"Unknown", 7, kPoison}, {nullptr, 7, kPoison},
  };
  for (const auto& query : kQueries) {
    const HostBstr name = MakeHostBstr(query.category);
    COLORREF got = kPoison;
    const int result = table->GetColor(name.Get(), static_cast<NCAColorIndex>(query.index), &got);
    EXPECT_EQ(result, query.want == kPoison ? 0 : 1)
        << (query.category ? query.category : "null") << " " << query.index;
    EXPECT_EQ(got, query.want) << (query.category ? query.category : "null") << " " << query.index;
  }
  EXPECT_STREQ(table->GetScheme(), "Normal");
  EXPECT_STREQ(table->GetDefaultScheme(), "Normal");
  EXPECT_EQ(table->GetCacheLimit(), CategoryCache::kLimit);
}

// Brings the table back to a known state with allocation working, then
// checks it answers as the built-in data says.
void ExpectRecovers(IColorTable* table) {
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Initialize(), 1) << "Initialize failed with allocation working";
  ExpectBuiltInAnswers(table);
}

void ReleaseTable(IColorTable*& table) {
  if (table != nullptr) {
    EXPECT_EQ(table->Release(), 0u) << "a reference was left on the table";
    table = nullptr;
  }
}

// A scenario over one table made before each run.
struct TableScenario {
  IColorTable* table = nullptr;

  SweepScenario Make(std::function<void(IColorTable*)> prepare,
                     std::function<void(IColorTable*)> run,
                     std::function<void(IColorTable*)> verify) {
    SweepScenario scenario;
    scenario.setUp = [this, prepare] {
      table = MakeTableUnfailed();
      ASSERT_NE(table, nullptr);
      prepare(table);
    };
    scenario.run = [this, run] { run(table); };
    scenario.verify = [this, verify] { verify(table); };
    scenario.tearDown = [this] { ReleaseTable(table); };
    return scenario;
  }
};

TEST(ColorTableAllocationSweep, TheWholeRoadFromTheClassFactoryToGetColorAndBack) {
  SweepScenario scenario;
  scenario.setUp = [] {};
  scenario.run = [] {
    IClassFactory* factory = nullptr;
    const HRESULT got = DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                                          reinterpret_cast<void**>(&factory));
    Check(got == S_OK || (got == E_OUTOFMEMORY && factory == nullptr), "DllGetClassObject", got);
    if (factory == nullptr) {
      return;
    }
    void* object = Poison();
    const HRESULT created = factory->CreateInstance(nullptr, IID_IColorTable, &object);
    Check(created == S_OK || (created == E_OUTOFMEMORY && object == nullptr), "CreateInstance",
          created);
    factory->Release();
    IColorTable* table = created == S_OK ? static_cast<IColorTable*>(object) : nullptr;
    if (table == nullptr) {
      return;
    }
    const int loaded = table->Initialize();
    Check(loaded == 0 || loaded == 1, "Initialize", loaded);
    CheckQuery(table, "Dialog", 7, kDialog7);
    CheckQuery(table, "List", 114, kList114);
    CheckQuery(table, "Dialog", 104, kDialog104);
    Check(table->Release() == 0, "the table's last Release did not answer 0");
  };
  scenario.verify = [] {
    IColorTable* table = MakeTableUnfailed();
    ExpectRecovers(table);
    ReleaseTable(table);
  };
  scenario.tearDown = [] {};
  const SweepCounts counts = SweepAllocationFailures("class factory to GetColor and back",
                                                     scenario);
  EXPECT_GT(counts.injected, 0);
}

TEST(ColorTableAllocationSweep, Initialize) {
  TableScenario tables;
  int loaded = -1;
  const SweepCounts counts = SweepAllocationFailures(
      "Initialize", tables.Make(
                        [](IColorTable* table) {
                          // Something to clear: a loaded category, a cached one, a current one.
                          ASSERT_EQ(table->Initialize(), 1);
                          ASSERT_TRUE(CheckQuery(table, "List", 1, kList1));
                          ASSERT_TRUE(CheckQuery(table, "Dialog", 7, kDialog7));
                        },
                        [&](IColorTable* table) {
                          loaded = table->Initialize();
                          Check(loaded == 0 || loaded == 1, "Initialize", loaded);
                        },
                        [&](IColorTable* table) {
                          if (loaded == 1) {
                            // Answered 1: the load is whole, without another Initialize.
                            ExpectBuiltInAnswers(table);
                          }
                          ExpectRecovers(table);
                        }));
  EXPECT_GT(counts.injected, 0);
}

TEST(ColorTableAllocationSweep, SetScheme) {
  TableScenario tables;
  int unknown = -1;
  int normal = -1;
  const SweepCounts counts = SweepAllocationFailures(
      "SetScheme", tables.Make([](IColorTable* table) { ASSERT_EQ(table->Initialize(), 1); },
                               [&](IColorTable* table) {
                                 // Unchanged, then away to a scheme that is not there, then back.
                                 Check(table->SetScheme("Normal") == 1,
                                       "SetScheme of the current scheme");
                                 unknown = table->SetScheme("Other");
                                 Check(unknown == 0, "SetScheme(Other)", unknown);
                                 normal = table->SetScheme("Normal");
                                 Check(normal == 0 || normal == 1, "SetScheme(Normal)", normal);
                                 if (normal == 1) {
                                   CheckQuery(table, "Dialog", 7, kDialog7);
                                 }
                               },
                               [&](IColorTable* table) {
                                 // The name is taken whether or not the load then succeeds.
                                 const char* scheme = table->GetScheme();
                                 EXPECT_TRUE(std::strcmp(scheme, "Normal") == 0 ||
                                             std::strcmp(scheme, "Other") == 0)
                                     << "got " << scheme;
                                 if (normal == 1) {
                                   ExpectBuiltInAnswers(table);
                                 }
                                 ExpectRecovers(table);
                               }));
  EXPECT_GT(counts.injected, 0);
}

// The fast path and a switch between categories already built allocate
// nothing, so there is nothing there to fail: the colour tests check that
// (RepeatedAndAlternatingQueriesMakeNoAllocation).

TEST(ColorTableAllocationSweep, GetColorBuildingACategoryOnDemand) {
  TableScenario tables;
  const SweepCounts counts = SweepAllocationFailures(
      "GetColor, on-demand build",
      tables.Make([](IColorTable* table) { ASSERT_EQ(table->Initialize(), 1); },
                  [](IColorTable* table) {
                    CheckQuery(table, "List", 114, kList114);
                    CheckQuery(table, "List", 1, kList1);
                  },
                  [](IColorTable* table) {
                    // Whatever the run left half-done is built again here.
                    ExpectBuiltInAnswers(table);
                    ExpectRecovers(table);
                  }));
  EXPECT_GT(counts.injected, 0);
}

// Host tables: seven on-demand categories C1..C7 under "Normal", each with
// index 1, and a common category with indices 1 and 2.
struct HostCategories {
  static const int kCount = 7;
  HostCategories() {
    for (int i = 1; i <= kCount; ++i) {
      seven.Add(Name(i), ColourOf(i));
    }
    withCommon.Add(Name(1), ColourOf(1))
        .Add("NCAll_Common", {{static_cast<NCAColorIndex>(1), {kFixedColorKind, kCommon1}},
                              {static_cast<NCAColorIndex>(2), {kFixedColorKind, kCommon2}}});
  }
  static COLORREF ColourOf(int category) { return 0x00100000u + static_cast<COLORREF>(category); }
  static const char* Name(int category) {
    static const char* const kNames[kCount] = {"C1", "C2", "C3", "C4", "C5", "C6", "C7"};
    return kNames[category - 1];
  }

  const COLORREF kCommon1 = 0x00C0C001;
  const COLORREF kCommon2 = 0x00C0C002;
  HostTable seven;
  // C1 and the common category only.
  HostTable withCommon;
};

bool QueryHost(IColorTable* table, int category) {
  return CheckQuery(table, HostCategories::Name(category), 1, HostCategories::ColourOf(category));
}

// All seven host categories answer, whatever was cached or evicted.
void ExpectHostCategoriesAnswer(IColorTable* table) {
  for (int i = 1; i <= HostCategories::kCount; ++i) {
    AllocationFailureSuspended suspended;
    EXPECT_TRUE(QueryHost(table, i)) << "C" << i;
  }
}

TEST(ColorTableAllocationSweep, GetColorEvictingTheOldestCachedCategory) {
  HostCategories host;
  TableScenario tables;
  const SweepCounts counts = SweepAllocationFailures(
      "GetColor, eviction", tables.Make(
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
                                  QueryHost(table, 6);
                                },
                                [](IColorTable* table) {
                                  ExpectHostCategoriesAnswer(table);
                                  ExpectHostCategoriesAnswer(table);
                                }));
  EXPECT_GT(counts.injected, 0);
}

TEST(ColorTableAllocationSweep, GetColorFallingBackToTheCommonCategory) {
  HostCategories host;
  TableScenario tables;
  auto queries = [&](IColorTable* table) {
    CheckQuery(table, "C1", 2, host.kCommon2);       // an index C1 lacks
    CheckQuery(table, "Unknown", 1, host.kCommon1);  // a category not there
    CheckQuery(table, "", 2, host.kCommon2);         // the empty category
    CheckQuery(table, "C1", 1, HostCategories::ColourOf(1));
    CheckQuery(table, "C1", 3, kPoison);  // in neither
  };
  const SweepCounts counts = SweepAllocationFailures(
      "GetColor, fallback to the common category",
      tables.Make([&](IColorTable* table) { table->SetOnDemandTable(host.withCommon.Table()); },
                  queries,
                  [&](IColorTable* table) {
                    queries(table);
                    queries(table);
                  }));
  EXPECT_GT(counts.injected, 0);
}

TEST(ColorTableAllocationSweep, TrimCache) {
  HostCategories host;
  TableScenario tables;
  const SweepCounts counts = SweepAllocationFailures(
      "TrimCache", tables.Make(
                       [&](IColorTable* table) {
                         table->SetOnDemandTable(host.seven.Table());
                         for (unsigned i = 1; i <= CategoryCache::kHeld; ++i) {
                           ASSERT_TRUE(QueryHost(table, static_cast<int>(i)));  // C6 is current
                         }
                       },
                       [](IColorTable* table) {
                         Check(table->TrimCache(2) == 0, "TrimCache(2)");  // C1..C3 go
                         QueryHost(table, 6);                              // still cached
                         QueryHost(table, 1);                              // built again
                         Check(table->TrimCache(0) == 0,
                               "TrimCache(0)");  // the rest go, C1 current
                         QueryHost(table, 1);
                         Check(table->TrimCache(9) == 0, "TrimCache(9)");
                       },
                       [](IColorTable* table) {
                         ExpectHostCategoriesAnswer(table);
                         EXPECT_EQ(table->TrimCache(0), 0);
                         ExpectHostCategoriesAnswer(table);
                       }));
  EXPECT_GT(counts.injected, 0);
}

}  // namespace
}  // namespace reliability

#endif  // _WIN32
