// The benchmark in the Windows build: the built OVConnector.dll is loaded by
// file and its colour tables are obtained through DllGetClassObject and
// called through their vtables, as a host does. Each case is timed with
// QueryPerformanceCounter over several repetitions and the median is kept.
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

namespace {

const int kRepetitions = 9;
const double kRepetitionSeconds = 0.02;

typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);

class LoadedTableMaker : public TableMaker {
 public:
  explicit LoadedTableMaker(GetClassObjectFn getClassObject) : m_getClassObject(getClassObject) {}
  IColorTable* NewColorTable() override {
    IClassFactory* factory = nullptr;
    if (FAILED(m_getClassObject(CLSID_OVConnector, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory)))) {
      return nullptr;
    }
    void* table = nullptr;
    const HRESULT created = factory->CreateInstance(nullptr, IID_IColorTable, &table);
    factory->Release();
    return SUCCEEDED(created) ? static_cast<IColorTable*>(table) : nullptr;
  }

 private:
  GetClassObjectFn m_getClassObject;
};

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

volatile uint32_t g_sink;

// The median time of one query, in nanoseconds.
double MedianNanoseconds(BenchCase& benchCase) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // Find a batch that lasts about one repetition, warming up on the way.
  long batch = 1000;
  for (;;) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    g_sink = benchCase.Run(batch);
    QueryPerformanceCounter(&end);
    const double seconds = Seconds(start, end, frequency);
    if (seconds >= kRepetitionSeconds || batch >= (1L << 28)) {
      batch = static_cast<long>(static_cast<double>(batch) * kRepetitionSeconds /
                                std::max(seconds, 1e-9)) + 1;
      break;
    }
    batch *= 4;
  }
  std::vector<double> times;
  for (int repetition = 0; repetition < kRepetitions; ++repetition) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    g_sink = benchCase.Run(batch);
    QueryPerformanceCounter(&end);
    times.push_back(Seconds(start, end, frequency) * 1e9 / static_cast<double>(batch));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The DLL's allocations per query, over a pass of its own.
double AllocationsPerQuery(BenchCase& benchCase) {
  const long queries = 8000;
  const uint64_t before = DllAllocationCount();
  g_sink = benchCase.Run(queries);
  return static_cast<double>(DllAllocationCount() - before) / static_cast<double>(queries);
}

}  // namespace

int main() {
  HMODULE dll = LoadLibraryW(L"OVConnector.dll");
  if (dll == nullptr) {
    std::fprintf(stderr, "ovc_bench: OVConnector.dll does not load\n");
    return 1;
  }
  const auto getClassObject = reinterpret_cast<GetClassObjectFn>(
      reinterpret_cast<void (*)()>(GetProcAddress(dll, "DllGetClassObject")));
  if (getClassObject == nullptr) {
    std::fprintf(stderr, "ovc_bench: OVConnector.dll exports no DllGetClassObject\n");
    return 1;
  }
  const bool counted = CountAllocationsOf(dll) > 0;
  int status = 0;
  {
    LoadedTableMaker maker(getClassObject);
    std::vector<std::unique_ptr<BenchCase>> cases;
    std::string problem;
    if (!MakeBenchCases(maker, &cases, &problem)) {
      std::fprintf(stderr, "ovc_bench: %s\n", problem.c_str());
      status = 1;
    }
    for (const auto& benchCase : cases) {
      if (status != 0) {
        break;
      }
      const double nanoseconds = MedianNanoseconds(*benchCase);
      char allocations[32] = "-";
      if (counted && benchCase->Subject() == "table") {
        std::snprintf(allocations, sizeof(allocations), "%.3f", AllocationsPerQuery(*benchCase));
      }
      std::printf("%s\t%s\t%s\t%.2f\t%s\n", benchCase->Subject().c_str(),
                  benchCase->Stream().c_str(), benchCase->Label().c_str(), nanoseconds,
                  allocations);
      std::fflush(stdout);
    }
  }
  FreeLibrary(dll);
  return status;
}
