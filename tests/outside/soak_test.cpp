// The whole road of a host, again and again, through the real COM runtime,
// with a hundred queries a cycle. After every cycle the DLL may unload, and
// the heap's bytes in use must not grow between the end of the first
// thousand cycles and the last one. OVC_SOAK_CYCLES sets the number of
// cycles (`make soak` runs 100,000).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "host_road.h"
#include "process_resources.h"
#include "registered_dll.h"

namespace {

using Soak = RegisteredDllTest;

const long kDefaultCycles = 3000;
const long kBaselineCycles = 1000;
// Counted to the byte, so that even the default run's 2,000 measured cycles
// would show a leak of one small block (16 bytes) a cycle: 32,000 bytes.
const SIZE_T kGrowthBound = 8 * 1024;
const int kQueriesPerCycle = 100;

long Cycles() {
  const char* text = std::getenv("OVC_SOAK_CYCLES");
  const long cycles = text != nullptr ? std::atol(text) : kDefaultCycles;
  return cycles > kBaselineCycles ? cycles : kBaselineCycles + 1;
}

TEST_F(Soak, TheWholeRoadAgainAndAgainLeavesMemoryFlat) {
  const RoadNames names;
  const long cycles = Cycles();
  SIZE_T baseline = 0;
  long wrong = 0;
  long locked = 0;
  for (long cycle = 1; cycle <= cycles; ++cycle) {
    if (!RunHostRoad(names, kQueriesPerCycle)) {
      ++wrong;
    }
    if (LoadedDllCanUnloadNow() != S_OK) {
      ++locked;
    }
    if (cycle == kBaselineCycles) {
      baseline = HeapBytesInUse();
    }
  }
  const SIZE_T last = HeapBytesInUse();
  const long growth = static_cast<long>(last) - static_cast<long>(baseline);
  std::printf(
      "[ soak     ] %ld cycles of %d queries; heap in use %lu bytes after %ld cycles, "
      "%lu after the last: growth %ld bytes (bound %lu)\n",
      cycles, kQueriesPerCycle, static_cast<unsigned long>(baseline), kBaselineCycles,
      static_cast<unsigned long>(last), growth, static_cast<unsigned long>(kGrowthBound));
  EXPECT_EQ(wrong, 0) << "cycles with a wrong answer";
  EXPECT_EQ(locked, 0) << "cycles after which DllCanUnloadNow was not S_OK";
  EXPECT_GT(baseline, 0u) << "the heap could not be walked";
  EXPECT_LE(growth, static_cast<long>(kGrowthBound)) << "the heap grew";
}

}  // namespace
