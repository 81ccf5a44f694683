// The benchmark in the Windows build: the built OVConnector.dll is loaded by
// file and its colour tables are obtained through DllGetClassObject and
// called through their vtables, as a host does; the allocations counted are
// the DLL's own (the C runtime's heap and BSTRs). Beside them, the first
// colour of a fresh process with the shipped DLL, against a minimal DLL
// loaded the same way. When OVC_BENCH_REFERENCE names a reference build (the
// commit it was built from), its DLL, OVConnector-<name>.dll beside the
// benchmark, is loaded too and the hot cases are timed by turns on both. A
// target missed here fails the run.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_cases.h"
#include "bench/fresh_process.h"
#include "bench/paired_runner.h"
#include "bench/ui_connector_table.h"
#include "bench/win32_allocation_counter.h"
#include "tools/export_of.h"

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
  if (CountAllocationsOf(dll) == 0) {
    std::fprintf(stderr, "ovc_bench: the DLL's allocations cannot be counted\n");
    return 1;
  }
  const char* referenceName = std::getenv("OVC_BENCH_REFERENCE");
  HMODULE referenceDll = nullptr;
  TableMaker::GetClassObjectFn referenceGetClassObject = nullptr;
  if (referenceName != nullptr) {
    const std::string file = std::string("OVConnector-") + referenceName + ".dll";
    referenceDll = LoadLibraryA(file.c_str());
    referenceGetClassObject = referenceDll != nullptr
                                  ? ExportOf<TableMaker::GetClassObjectFn>(referenceDll,
                                                                           "DllGetClassObject")
                                  : nullptr;
    if (referenceGetClassObject == nullptr) {
      std::fprintf(stderr,
                   "ovc_bench: the reference %s does not load or exports no DllGetClassObject\n",
                   file.c_str());
      return 1;
    }
  }
  int status = 0;
  {
    TableMaker maker(getClassObject);
    TableMaker referenceMaker(referenceGetClassObject);
    const ReferenceBuild reference{&referenceMaker, referenceName != nullptr ? referenceName : ""};
    std::vector<std::unique_ptr<BenchCase>> cases;
    std::string problem;
    bool made = MakeBenchCases(maker, referenceName != nullptr ? &reference : nullptr, &cases,
                               &problem);
    if (made) {
      BenchCase* floor = nullptr;
      for (const auto& benchCase : cases) {
        if (benchCase->Key() == "floor") {
          floor = benchCase.get();
        }
      }
      auto uiTable = std::make_unique<UiConnectorTable>(floor, AtMost(2), getClassObject);
      made = uiTable->Answers(&problem);
      cases.push_back(std::move(uiTable));
    }
    if (made) {
      auto minimal = std::make_unique<FreshProcess>(
          "minimal-dll", "a fresh process: LoadLibrary and FreeLibrary of a minimal DLL", nullptr,
          NoTarget(), "minimal");
      auto road = std::make_unique<FreshProcess>(
          "first-color", "a fresh process: the shipped DLL's road to its first colour",
          minimal.get(), AtMostByBitness(3.5, 2.5), "road");
      made = minimal->Answers(&problem) && road->Answers(&problem);
      cases.push_back(std::move(minimal));
      cases.push_back(std::move(road));
    }
    if (made) {
      MeasureAndPrint(cases, &DllAllocationCount, true);
    } else {
      std::fprintf(stderr, "ovc_bench: %s\n", problem.c_str());
      status = 1;
    }
  }
  if (referenceDll != nullptr) {
    FreeLibrary(referenceDll);
  }
  FreeLibrary(dll);
  return status;
}
