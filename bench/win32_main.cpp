// The benchmark in the Windows build: the built OVConnector.dll is loaded by
// file and its colour tables are obtained through DllGetClassObject and
// called through their vtables, as a host does. Each case is timed with
// QueryPerformanceCounter over several repetitions, taken by the cases in
// turn, and the median is kept.
// Prints one line per case, as the native benchmark does; the allocations
// counted are those of the DLL (the C runtime's heap and BSTRs), in a pass of
// their own, so only the colour table has them ("-" for the others).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/bench_cases.h"
#include "bench/win32_allocation_counter.h"
#include "connector/base/guids.h"
#include "tools/export_of.h"

namespace {

const int kRepetitions = 25;
const double kRepetitionSeconds = 0.01;

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

volatile uint32_t g_sink;

// A batch of queries that lasts about one repetition, found while warming up.
long CalibratedBatch(BenchCase& benchCase) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  long batch = 1000;
  for (;;) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    g_sink = benchCase.Run(batch);
    QueryPerformanceCounter(&end);
    const double seconds = Seconds(start, end, frequency);
    if (seconds >= kRepetitionSeconds || batch >= (1L << 28)) {
      return static_cast<long>(static_cast<double>(batch) * kRepetitionSeconds /
                               std::max(seconds, 1e-9)) + 1;
    }
    batch *= 4;
  }
}

// The median time of one query of each case, in nanoseconds. The cases take
// their repetitions in turn, so that a slow spell of the machine falls on
// all of them alike and the ratios between them hold.
std::vector<double> MedianNanoseconds(const std::vector<std::unique_ptr<BenchCase>>& cases) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<long> batches;
  for (const auto& benchCase : cases) {
    batches.push_back(CalibratedBatch(*benchCase));
  }
  std::vector<std::vector<double>> times(cases.size());
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    for (size_t c = 0; c < cases.size(); ++c) {
      LARGE_INTEGER start, end;
      QueryPerformanceCounter(&start);
      g_sink = cases[c]->Run(batches[c]);
      QueryPerformanceCounter(&end);
      times[c].push_back(Seconds(start, end, frequency) * 1e9 / static_cast<double>(batches[c]));
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& caseTimes : times) {
    std::sort(caseTimes.begin(), caseTimes.end());
    medians.push_back(caseTimes[caseTimes.size() / 2]);
  }
  return medians;
}

}  // namespace

int main() {
  HMODULE dll = LoadLibraryW(L"OVConnector.dll");
  if (dll == nullptr) {
    std::fprintf(stderr, "ovc_bench: OVConnector.dll does not load\n");
    return 1;
  }
  const auto getClassObject = ExportOf<TableMaker::GetClassObjectFn>(dll, "DllGetClassObject");
  if (getClassObject == nullptr) {
    std::fprintf(stderr, "ovc_bench: OVConnector.dll exports no DllGetClassObject\n");
    return 1;
  }
  const bool counted = CountAllocationsOf(dll) > 0;
  int status = 0;
  {
    TableMaker maker(getClassObject);
    std::vector<std::unique_ptr<BenchCase>> cases;
    std::string problem;
    if (!MakeBenchCases(maker, &cases, &problem)) {
      std::fprintf(stderr, "ovc_bench: %s\n", problem.c_str());
      status = 1;
    }
    const std::vector<double> nanoseconds =
        status == 0 ? MedianNanoseconds(cases) : std::vector<double>();
    for (size_t c = 0; c < nanoseconds.size(); ++c) {
      BenchCase& benchCase = *cases[c];
      char allocations[32] = "-";
      if (counted && benchCase.Subject() == "table") {
        std::snprintf(allocations, sizeof(allocations), "%.3f", benchCase.AllocationsPerQuery(&DllAllocationCount, 8000));
      }
      std::printf("%s\t%s\t%s\t%.2f\t%s\n", benchCase.Subject().c_str(),
                  benchCase.Stream().c_str(), benchCase.Label().c_str(), nanoseconds[c],
                  allocations);
    }
  }
  FreeLibrary(dll);
  return status;
}
