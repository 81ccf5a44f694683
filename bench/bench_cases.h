// Every case that the benchmark times, the same in both builds, each with
// its anchor and its target.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_case.h"
#include "bench/table_maker.h"

// An earlier build of the DLL, loaded beside this one, that the hot cases
// are measured against: its tables' maker and its name (the commit it was
// built from).
struct ReferenceBuild {
  TableMaker* maker;
  std::string name;
};

// Every case, anchors before the cases timed against them, in the order of
// the table; with a `reference`, the hot cases again, each by turns with the
// reference's table. Before answering, checks that the colour tables give the
// peer's answer to every query of every stream and that the operations answer
// as they should; on a mismatch answers false with `problem`. The cases use
// `maker` and `reference` for as long as they live.
bool MakeBenchCases(TableMaker& maker, const ReferenceBuild* reference,
                    std::vector<std::unique_ptr<BenchCase>>* cases, std::string* problem);
