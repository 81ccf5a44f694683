// The benchmark in the native build: the library linked in, its colour tables
// obtained through DllGetClassObject, every allocation of the program counted
// by the tests' allocation hooks. The native figures are reported beside the
// Windows ones: a target missed here does not fail the run.
#include <cstdio>

#include "bench/bench_cases.h"
#include "bench/paired_runner.h"
#include "connector/module/exports.h"
#include "tests/support/allocation_hooks.h"

int main() {
  TableMaker maker(&DllGetClassObject);
  std::vector<std::unique_ptr<BenchCase>> cases;
  std::string problem;
  if (!MakeBenchCases(maker, nullptr, &cases, &problem)) {
    std::fprintf(stderr, "ovc_bench: %s\n", problem.c_str());
    return 1;
  }
  MeasureAndPrint(cases, &AllocationCount, false);
  return 0;
}
