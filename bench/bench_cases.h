// Every case that the benchmark times, the same in both builds, each with
// its anchor and its target.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_case.h"
#include "bench/table_maker.h"

// Every case, anchors before the cases timed against them, in the order of
// the table. Before answering, checks that the colour table gives the peer's
// answer to every query of every stream and that the operations answer as
// they should; on a mismatch answers false with `problem`. The cases use
// `maker` for as long as they live.
bool MakeBenchCases(TableMaker& maker, std::vector<std::unique_ptr<BenchCase>>* cases,
                    std::string* problem);
