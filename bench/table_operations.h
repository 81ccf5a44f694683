// Cases that time a colour table's operations other than a stream of
// queries: a change of scheme, a trim of the cache and the repaint after it,
// a scheme lookup, and Initialize.
#pragma once

#include <memory>

#include "bench/bench_case.h"
#include "bench/host_scheme.h"
#include "bench/query_stream.h"
#include "bench/table_maker.h"
#include "ovconnector/ovconnector.h"

// SetScheme between two schemes of a host's preload table, each of which
// builds all its categories; the figure is per category built.
class SchemeSwitch : public BenchCase {
 public:
  // Takes over the reference of `table`, an initialised one.
  SchemeSwitch(BenchCase* anchor, Target target, IColorTable* table, int categories, int rows);
  ~SchemeSwitch() override;

  uint32_t Run(long count) override;
  double UnitsPerOperation() const override { return m_first.CategoryCount(); }

  // Whether each switch loads and the new scheme's colours answer.
  bool Answers(std::string* problem);

 private:
  IColorTable* m_table;  // owned: one counted reference, released by the destructor
  HostScheme m_first;
  HostScheme m_second;
  SchemeColors m_schemes[2];
  SchemeTable m_preload;
  // Which scheme is current: every operation switches to the other one, so
  // that each SetScheme loads.
  bool m_onSecond = false;
};

// TrimCache(0) with as many categories cached as the cache holds (six),
// then one query of each, as a host repaints after trimming; the figure is
// per category rebuilt.
class TrimAndRepaint : public BenchCase {
 public:
  // Takes over the reference of `table`, an initialised one.
  TrimAndRepaint(BenchCase* anchor, Target target, IColorTable* table);
  ~TrimAndRepaint() override;

  uint32_t Run(long count) override;
  // The cache holds one category more than its limit, and a trim to 0
  // removes as many as the limit: all of them but one are built again.
  double UnitsPerOperation() const override { return m_table->GetCacheLimit(); }

  // Whether every repainted query answers its colour.
  bool Answers(std::string* problem);

 private:
  IColorTable* m_table;  // owned: one counted reference, released by the destructor
  std::shared_ptr<HostScheme> m_scheme;
  QueryStream m_repaint;
};

// GetSchemeIndex of the scheme that the on-demand table holds.
class SchemeIndexLookup : public BenchCase {
 public:
  // Takes over the reference of `table`, an initialised one.
  SchemeIndexLookup(BenchCase* anchor, Target target, IColorTable* table);
  ~SchemeIndexLookup() override;

  uint32_t Run(long count) override;

  // Whether "Normal" is found at 0 of the built-in table.
  bool Answers(std::string* problem);

 private:
  IColorTable* m_table;  // owned: one counted reference, released by the destructor
};

// Initialize, timed again and again on one loaded table. Its allocations are
// counted either in the same way, each call loading anew what the last one
// loaded, or on new tables, as a host's first Initialize of a table makes
// them.
class InitializeCalls : public BenchCase {
 public:
  enum class Counted { kAgain, kOnNewTables };

  // Takes over the reference of `table`; `maker` makes the new tables whose
  // allocations are counted, and outlives the case.
  InitializeCalls(Counted counted, Target target, IColorTable* table, TableMaker& maker);
  ~InitializeCalls() override;

  uint32_t Run(long count) override;
  double AllocationsPerUnit(uint64_t (*allocationCount)(), long count) override;

 private:
  Counted m_counted;
  IColorTable* m_table;  // owned: one counted reference, released by the destructor
  TableMaker& m_maker;
};
