// The allocation-failure sweep: a scenario runs with its n-th allocation
// failing, for n = 1, 2, 3, ... until a run completes without reaching the
// failure; once with that allocation alone failing, then again with every
// allocation failing from the n-th on (memory that stays exhausted, where a
// retry gets no room either). After each run, with allocation working again, the scenario checks
// that its object still answers correctly, then releases everything; the
// module must then be unlocked. The scenario's calls go through interface
// pointers only, as the host's do.
#pragma once

#include <functional>
#include <string>

namespace reliability {

struct SweepScenario {
  // Runs before each armed run, with allocation failure suspended.
  std::function<void()> setUp;
  // The calls under test. Each call's answer must be the method's failure
  // value or its correct answer; the scenario checks that as it goes.
  std::function<void()> run;
  // After the armed run, allocation working: the object answers correctly.
  std::function<void()> verify;
  // Releases everything that setUp and run made.
  std::function<void()> tearDown;
};

struct SweepCounts {
  long injected = 0;     // runs in which the failure was injected and survived
  long allocations = 0;  // allocations made by the run that completed
};

// Sweeps the scenario in both ways of failing, the single failure first, and
// prints one line with the counts of each under `name`. A way stops at the
// first run that breaks a check, so that a fault reports once; the other
// way is not swept after it. The counts are the two ways' together.
SweepCounts SweepAllocationFailures(const std::string& name, const SweepScenario& scenario);

// An answer of a method under allocation failure: its failure value, or the
// answer it gives when memory suffices.
template <class Value>
bool FailureOrAnswer(Value got, Value failure, Value answer) {
  return got == failure || got == answer;
}

}  // namespace reliability
