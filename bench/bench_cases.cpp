#include "bench/bench_cases.h"

#include "bench/floor_table.h"
#include "bench/least_rebuild.h"
#include "bench/peer_table.h"
#include "bench/reference_comparison.h"
#include "bench/reference_rows.h"
#include "bench/row_cost.h"
#include "bench/stream_cases.h"
#include "bench/table_operations.h"
#include "connector/color/category_cache.h"

namespace {

// The eight fixed colours of "Dialog" that the floor and the fast path ask.
const std::vector<int32_t> kDialogIndices = {7, 13, 25, 44, 90, 104, 116, 128};

// A query stream of the library and the scheme it is asked in (null: the
// built-in data), with what it is measured against.
struct StreamPlan {
  std::string key;
  std::string label;
  std::string unit;
  BenchCase* anchor;
  Target target;
  std::shared_ptr<QueryStream> stream;
  std::shared_ptr<HostScheme> scheme;
  // Whether the stream is one of the hot path's, timed again beside a
  // reference build when there is one.
  bool hot = false;
};

// A table case for the plan, once its answers are checked against its peer.
bool AddStreamCase(TableMaker& maker, const StreamPlan& plan,
                   std::vector<std::unique_ptr<BenchCase>>* cases, std::string* problem) {
  IColorTable* table = maker.NewInitializedTable();
  if (table == nullptr) {
    *problem = "no colour table could be made and initialised";
    return false;
  }
  auto tableCase = std::make_unique<TableQueries>(plan.key, plan.label, plan.unit, plan.anchor,
                                                  plan.target, table, plan.stream, plan.scheme);
  // The scheme has to be set before Answers runs, or the plan's categories would be looked up
  // without it. The table gets a bare pointer into the scheme, which must therefore outlive that
  // use.
  if (plan.scheme != nullptr) {
    table->SetOnDemandTable(&plan.scheme->Table());
  }
  if (!tableCase->Answers(problem)) {
    return false;
  }
  cases->push_back(std::move(tableCase));
  return true;
}

// The plan's stream by turns on a table of this build and of `reference`,
// once both answer it.
bool AddReferenceComparison(TableMaker& maker, const ReferenceBuild& reference,
                            const StreamPlan& plan, std::vector<std::unique_ptr<BenchCase>>* cases,
                            std::string* problem) {
  IColorTable* current = maker.NewInitializedTable();
  IColorTable* earlier = reference.maker->NewInitializedTable();
  if (current == nullptr || earlier == nullptr) {
    *problem = "no colour table could be made and initialised, of this build or of " +
               reference.name;
    if (current != nullptr) {
      current->Release();
    }
    if (earlier != nullptr) {
      earlier->Release();
    }
    return false;
  }
  auto comparison = std::make_unique<ReferenceComparison>(
      plan.key + "-ref", plan.label + ", by turns with " + reference.name, plan.anchor,
      AtMostOver(reference.name.c_str(), 0.03), current, earlier, plan.stream);
  if (!comparison->Answers(problem)) {
    return false;
  }
  cases->push_back(std::move(comparison));
  return true;
}

// A case of table operations, once its answers are checked.
template <class Operations>
bool AddOperationCase(std::unique_ptr<Operations> operations,
                      std::vector<std::unique_ptr<BenchCase>>* cases, std::string* problem) {
  // Has to come before the move below, which leaves this pointer null.
  if (!operations->Answers(problem)) {
    return false;
  }
  cases->push_back(std::move(operations));
  return true;
}

}  // namespace

bool MakeBenchCases(TableMaker& maker, const ReferenceBuild* reference,
                    std::vector<std::unique_ptr<BenchCase>>* cases, std::string* problem) {
  // The anchors.
  auto fastStream = std::make_shared<QueryStream>(WideNames({"Dialog"}), kDialogIndices);
  const WideName dialog = Wide("Dialog");
  auto floor = std::make_unique<SourceQueries>(
      "floor", "floor: an array read of \"Dialog\"",
      std::make_unique<FloorTable>(dialog.data(), kReferenceScheme.rows[0]), fastStream);
  {
    PeerTable peer(kReferenceScheme);
    if (!SameAnswers(floor->Source(), &peer, *fastStream, "floor", problem)) {
      return false;
    }
  }
  BenchCase* const floorAnchor = floor.get();
  cases->push_back(std::move(floor));
  cases->push_back(std::make_unique<BareSysColor>());
  BenchCase* const sysColorAnchor = cases->back().get();
  cases->push_back(std::make_unique<LeastRebuild>(std::make_shared<HostScheme>(8, 32)));
  BenchCase* const leastRebuild = cases->back().get();

  std::vector<StreamPlan> plans;
  plans.push_back({"fast", "same category: \"Dialog\" again, fixed colours", "query", floorAnchor,
                   AtMost(1.1), fastStream, nullptr, true});
  plans.push_back(
      {"alternate", "two categories in turn: \"Dialog\", \"List\"", "query", floorAnchor,
       AtMost(1.25, 0),
       std::make_shared<QueryStream>(WideNames({"Dialog", "List"}),
                                     std::vector<int32_t>{7, 11, 13, 15, 33, 38, 43, 44}),
       nullptr, true});
  {
    // U+6A19 U+6E96 ("standard"), Shift-JIS 95 57 8F 80, with the rows of
    // "Dialog", asked under the Japanese thread locale.
    auto scheme = std::make_shared<HostScheme>("\x95\x57\x8F\x80", kReferenceScheme.rows[0]);
    auto stream = std::make_shared<QueryStream>(std::vector<WideName>{{0x6A19, 0x6E96, 0}},
                                                kDialogIndices);
    stream->locale = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT);
    plans.push_back({"shift-jis", "a Shift-JIS name under code page 932", "query", floorAnchor,
                     AtMost(1.5), stream, scheme});
  }
  plans.push_back(
      {"syscolor", "a system colour (kind 1) in \"Dialog\"", "query", sysColorAnchor, AtMost(1.2),
       std::make_shared<QueryStream>(WideNames({"Dialog"}),
                                     std::vector<int32_t>{1, 3, 118, 120, 121, 126, 1, 118}),
       nullptr, true});
  {
    auto stream = std::make_shared<QueryStream>(WideNames({"Missing"}), std::vector<int32_t>{7});
    stream->answered = false;
    plans.push_back({"unknown", "an unknown category, then \"NCAll_Common\"", "query", floorAnchor,
                     AtMost(4, 0), stream, nullptr});
  }
  // As many categories as the cache holds (six).
  {
    const int held = static_cast<int>(CategoryCache::kHeld);
    auto scheme = std::make_shared<HostScheme>(held, 32);
    plans.push_back({"six", "six cached categories in turn, 32 rows", "query", floorAnchor,
                     AtMost(1.8, 0),
                     std::make_shared<QueryStream>(WideNames(scheme->CategoryNames(held)),
                                                   std::vector<int32_t>{17}),
                     scheme});
  }
  for (const StreamPlan& plan : plans) {
    if (!AddStreamCase(maker, plan, cases, problem)) {
      return false;
    }
  }
  if (reference != nullptr) {
    for (const StreamPlan& plan : plans) {
      if (plan.hot && !AddReferenceComparison(maker, *reference, plan, cases, problem)) {
        return false;
      }
    }
  }

  // Eight categories in turn against a cache of six rebuild one per query;
  // the shapes of 8 and 128 rows beside the one of 32 tell what a row costs.
  const struct {
    const char* key;
    const char* label;
    int rows;
    Target target;
  } thrashShapes[] = {
      {"thrash-8-r8", "eight categories thrashing the cache, 8 rows", 8,
       ReportedOnly("a rebuild per query")},
      {"thrash-8", "eight categories thrashing the cache, 32 rows", 32, AtMost(30, 0)},
      {"thrash-8-r128", "eight categories thrashing the cache, 128 rows", 128,
       ReportedOnly("a rebuild per query")},
  };
  BenchCase* thrashCases[3] = {};
  for (size_t s = 0; s < 3; ++s) {
    const auto& shape = thrashShapes[s];
    auto scheme = std::make_shared<HostScheme>(8, shape.rows);
    // A row in the middle of the category.
    const StreamPlan plan{shape.key,
                          shape.label,
                          "query",
                          floorAnchor,
                          shape.target,
                          std::make_shared<QueryStream>(WideNames(scheme->CategoryNames(8)),
                                                        std::vector<int32_t>{shape.rows / 2 + 1}),
                          scheme};
    if (!AddStreamCase(maker, plan, cases, problem)) {
      return false;
    }
    thrashCases[s] = cases->back().get();
  }
  cases->push_back(std::make_unique<ExtraRowCost>(floorAnchor, AtMost(1), thrashCases[0], 8,
                                                  thrashCases[2], 128));

  // Every query of a host that asks more categories in turn than the cache
  // holds builds one. The host's table is read as it stands at every build
  // (the host may change its rows between two queries), from its first row
  // to the category's: what each row read costs is measured below.
  {
    auto scheme = std::make_shared<HostScheme>(64, 32);
    const StreamPlan plan{"host-64",
                          "64 host categories in turn, 32 rows",
                          "rebuild",
                          leastRebuild,
                          ReportedOnly("a rebuild and a read of the rows before it"),
                          std::make_shared<QueryStream>(WideNames(scheme->CategoryNames(64)),
                                                        std::vector<int32_t>{17}),
                          scheme};
    if (!AddStreamCase(maker, plan, cases, problem)) {
      return false;
    }
  }
  BenchCase* const host64 = cases->back().get();
  {
    auto scheme = std::make_shared<HostScheme>(512, 32);
    const StreamPlan plan{"host-512",
                          "512 host categories in turn, 32 rows",
                          "rebuild",
                          host64,
                          ReportedOnly("a rebuild and a read of the rows before it"),
                          std::make_shared<QueryStream>(WideNames(scheme->CategoryNames(512)),
                                                        std::vector<int32_t>{17}),
                          scheme};
    if (!AddStreamCase(maker, plan, cases, problem)) {
      return false;
    }
  }
  BenchCase* const host512 = cases->back().get();

  // A host category is found by reading the rows before it: on average half
  // the table's, 32.5 of 64 and 256.5 of 512.
  cases->push_back(std::make_unique<ExtraRowCost>(
      "host-row", "a host row read to find a category (512 vs 64 categories)", floorAnchor,
      AtMost(0.5), host64, 32.5, host512, 256.5));

  IColorTable* tables[5] = {};
  for (IColorTable*& table : tables) {
    table = maker.NewInitializedTable();
    if (table == nullptr) {
      *problem = "no colour table could be made and initialised";
      for (IColorTable* made : tables) {
        if (made != nullptr) {
          made->Release();
        }
      }
      return false;
    }
  }
  // Each case takes over its table's reference.
  auto schemeSwitch = std::make_unique<SchemeSwitch>(leastRebuild, AtMost(4, 1), tables[0], 8, 32);
  auto trim = std::make_unique<TrimAndRepaint>(leastRebuild, AtMost(6, 1), tables[1]);
  auto schemeIndex = std::make_unique<SchemeIndexLookup>(floorAnchor, AtMost(2, 0), tables[2]);
  auto initialize = std::make_unique<InitializeCalls>(InitializeCalls::Counted::kAgain,
                                                      AllocationsAtMost(1), tables[3], maker);
  auto firstInitialize = std::make_unique<InitializeCalls>(InitializeCalls::Counted::kOnNewTables,
                                                           AllocationsAtMost(10), tables[4], maker);
  if (!AddOperationCase(std::move(schemeSwitch), cases, problem) ||
      !AddOperationCase(std::move(trim), cases, problem) ||
      !AddOperationCase(std::move(schemeIndex), cases, problem)) {
    return false;
  }
  cases->push_back(std::move(initialize));
  cases->push_back(std::move(firstInitialize));
  return true;
}
