// The benchmark in the native build: Google Benchmark times every case, with
// the library linked in and its colour tables obtained through
// DllGetClassObject, and the heap allocations of each query are counted in a
// pass of their own.
// Prints one line per case: subject, stream, label, median nanoseconds per
// query, allocations per query.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "tests/support/allocation_hooks.h"
#include "bench/bench_cases.h"
#include "connector/base/guids.h"
#include "connector/module/exports.h"

namespace {

// Each timed batch runs this many queries in one loop, so that the
// framework's own bookkeeping does not count against a query.
const long kBatch = 1000;

// Keeps the median of each case's repetitions.
class MedianReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") {
        continue;
      }
      m_results[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  // The median nanoseconds of one query, by case name.
  const std::map<std::string, double>& Results() const { return m_results; }

 private:
  std::map<std::string, double> m_results;
};

}  // namespace

int main(int argc, char** argv) {
  TableMaker maker(&DllGetClassObject);
  std::vector<std::unique_ptr<BenchCase>> cases;
  std::string problem;
  if (!MakeBenchCases(maker, &cases, &problem)) {
    std::fprintf(stderr, "ovc_bench: %s\n", problem.c_str());
    return 1;
  }
  for (const auto& benchCase : cases) {
    BenchCase* subject = benchCase.get();
    benchmark::RegisterBenchmark(subject->Name().c_str(),
                                 [subject](benchmark::State& state) {
                                   while (state.KeepRunningBatch(kBatch)) {
                                     benchmark::DoNotOptimize(subject->Run(kBatch));
                                   }
                                 })
        ->Repetitions(25)
        ->ReportAggregatesOnly(true)
        ->MinTime(0.02)
        ->Unit(benchmark::kNanosecond);
  }
  // The cases take their repetitions in turn, so that a slow spell of the
  // machine falls on all of them alike and the ratios between them hold.
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& benchCase : cases) {
    const auto found = reporter.Results().find(benchCase->Name());
    if (found == reporter.Results().end()) {
      continue;  // left out by a --benchmark_filter
    }
    const double allocations = benchCase->AllocationsPerQuery(&AllocationCount, 8000);
    std::printf("%s\t%s\t%s\t%.2f\t%.3f\n", benchCase->Subject().c_str(),
                benchCase->Stream().c_str(), benchCase->Label().c_str(), found->second,
                allocations);
  }
  // The colour tables go before the program's statics.
  cases.clear();
  benchmark::Shutdown();
  return 0;
}
