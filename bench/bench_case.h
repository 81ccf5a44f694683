// One case of the benchmark: a subject doing one kind of operation as a host
// calls it, the anchor it is measured against, and the target it must hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a case must hold: its time per unit at most `ratio` times its
// anchor's (the 32-bit and the 64-bit build's figure, where they differ), and
// at most `allocations` heap allocations of the library per unit. A figure
// left out is not part of the target. A case held to nothing may say what it
// reports instead (`note`). A case measured beside a reference build (`over`,
// its name) is held to at most `ratio` anchors beyond the reference's time.
struct Target {
  static constexpr double kNone = -1;

  double ratio32 = kNone;
  double ratio64 = kNone;
  double allocations = kNone;
  const char* note = nullptr;
  const char* over = nullptr;

  // The ratio that this build is held to.
  double Ratio() const { return sizeof(void*) == 8 ? ratio64 : ratio32; }
};

inline Target AtMost(double ratio, double allocations = Target::kNone) {
  return Target{ratio, ratio, allocations};
}
inline Target AtMostByBitness(double ratio32, double ratio64) {
  return Target{ratio32, ratio64, Target::kNone};
}
inline Target AllocationsAtMost(double allocations) {
  return Target{Target::kNone, Target::kNone, allocations};
}
inline Target AtMostOver(const char* reference, double anchors) {
  return Target{anchors, anchors, Target::kNone, nullptr, reference};
}
inline Target NoTarget() {
  return Target{};
}
inline Target ReportedOnly(const char* note) {
  return Target{Target::kNone, Target::kNone, Target::kNone, note};
}

class BenchCase {
 public:
  // `unit` is what one figure is per ("query", "rebuild", ...); `anchor`,
  // when not null, is timed right before this case in every repetition and
  // outlives it; `library` says whether the subject is the library, whose
  // allocations count.
  BenchCase(std::string key, std::string label, std::string unit, BenchCase* anchor, Target target,
            bool library)
      : m_key(std::move(key)),
        m_label(std::move(label)),
        m_unit(std::move(unit)),
        m_anchor(anchor),
        m_target(target),
        m_library(library) {}
  virtual ~BenchCase() = default;
  BenchCase(const BenchCase&) = delete;
  BenchCase& operator=(const BenchCase&) = delete;

  const std::string& Key() const { return m_key; }
  const std::string& Label() const { return m_label; }
  const std::string& Unit() const { return m_unit; }
  BenchCase* Anchor() const { return m_anchor; }
  const Target& Goal() const { return m_target; }
  bool IsLibrary() const { return m_library; }

  // Runs `count` operations and answers a checksum of the answers, so that
  // the work cannot be left out.
  virtual uint32_t Run(long count) = 0;

  // The units of the case's figure that one operation holds (the categories
  // one operation rebuilds, for example).
  virtual double UnitsPerOperation() const { return 1; }

  // The nanoseconds that `count` operations take: by default the clock
  // around Run.
  virtual double Nanoseconds(long count);

  // Operations in one timed batch; 0: as many as fill a repetition.
  virtual long FixedBatch() const { return 0; }

  // The straightforward way of doing what this case does, timed right after
  // it in every repetition and reported beside the anchor; null when there is
  // none. Owned by the case.
  virtual BenchCase* Peer() const { return nullptr; }

  // One repetition's nanoseconds per unit of the anchor (`anchorBatch`
  // operations) and of this case (`batch` operations): by default the anchor
  // is timed, then the case.
  struct PairedTimes {
    double anchor;
    double subject;
  };
  virtual PairedTimes TimeWithAnchor(long anchorBatch, long batch);

  // The case's figures from every repetition's paired times (the anchor's
  // NAN when there is none): by default its median time per unit and the
  // median of the paired ratios (NAN without an anchor).
  struct Summary {
    double nanoseconds;
    double ratio;
  };
  virtual Summary Summarize(const std::vector<PairedTimes>& repetitions) const;
  // Nanoseconds per unit over `count` operations.
  double PerUnit(long count) {
    return Nanoseconds(count) / (static_cast<double>(count) * UnitsPerOperation());
  }

  // The library's allocations per unit over `count` operations, as
  // `allocationCount` (the build's counter of the library's heap
  // allocations) sees them, in a pass of their own.
  virtual double AllocationsPerUnit(uint64_t (*allocationCount)(), long count);

 protected:
  volatile uint32_t m_sink = 0;

 private:
  std::string m_key;
  std::string m_label;
  std::string m_unit;
  BenchCase* m_anchor;  // not owned
  Target m_target;
  bool m_library;
};
