#include "bench/table_operations.h"

#include <cstdio>
#include <vector>

#include "connector/color/category_cache.h"

namespace {

const char kSecondScheme[] = "Alternative";

// The colour of `index` in category `c` of `scheme`.
COLORREF ColorOf(const HostScheme& scheme, int c, NCAColorIndex index) {
  // Returns the value of the first matching row as stored, without resolving system colours. An
  // index without a row gives a marker value.
  const CategoryColors& rows = scheme.Scheme().rows[c];
  for (int32_t row = 0; row < rows.count; ++row) {
    if (rows.rows[row].index == index) {
      return rows.rows[row].param.value;
    }
  }
  return 0xdeadbeef;
}

// Slot and category are matched by position, so the stream must list the scheme's categories in
// their order. With six categories, slot 7 is checked against category 1.
bool Asked(IColorTable* table, const HostScheme& scheme, const QueryStream& stream, size_t slot,
           const char* when, std::string* problem) {
  const int c = static_cast<int>(slot % static_cast<size_t>(scheme.CategoryCount()));
  COLORREF got = 0xdeadbeef;
  const int found = table->GetColor(stream.Category(slot), stream.Index(slot), &got);
  const COLORREF want = ColorOf(scheme, c, stream.Index(slot));
  if (found == 1 && got == want) {
    return true;
  }
  char text[200];
  std::snprintf(text, sizeof(text), "%s, %s: got %d colour %#lx, want colour %#lx", when,
                scheme.CategoryName(c).c_str(), found, static_cast<unsigned long>(got),
                static_cast<unsigned long>(want));
  *problem = text;
  return false;
}

}  // namespace

SchemeSwitch::SchemeSwitch(BenchCase* anchor, Target target, IColorTable* table, int categories,
                           int rows)
    : BenchCase("scheme-switch",
                "SetScheme between two preloaded schemes of " + std::to_string(categories) +
                    " categories, " + std::to_string(rows) + " rows",
                "category built", anchor, target, true),
      m_table(table),
      m_first(categories, rows, "Normal"),
      m_second(categories, rows, kSecondScheme),
      m_schemes{m_first.Scheme(), m_second.Scheme()},
      m_preload{m_schemes, 2} {
  // The preload table and both schemes are members, so they last until the destructor's body has
  // released the table.
  m_table->SetPreloadTable(&m_preload);
}

SchemeSwitch::~SchemeSwitch() {
  m_table->Release();
}

uint32_t SchemeSwitch::Run(long count) {
  uint32_t sum = 0;
  for (long i = 0; i < count; ++i) {
    // Flipping before the call makes each call name the other scheme, also across separate runs.
    // Asking for the same scheme twice would not measure a switch.
    m_onSecond = !m_onSecond;
    sum += static_cast<uint32_t>(m_table->SetScheme(m_onSecond ? kSecondScheme : "Normal"));
  }
  return sum;
}

bool SchemeSwitch::Answers(std::string* problem) {
  // The second scheme is checked first, so that the table ends on "Normal", which is what
  // m_onSecond = false records for the next Run.
  const HostScheme* schemes[] = {&m_second, &m_first};
  for (const HostScheme* scheme : schemes) {
    if (m_table->SetScheme(scheme->Scheme().name) != 1) {
      *problem = std::string("SetScheme of ") + scheme->Scheme().name + " did not answer 1";
      return false;
    }
    // The single index is repeated for every category, which gives one slot, and so one query, per
    // category.
    const QueryStream stream(WideNames(scheme->CategoryNames(scheme->CategoryCount())), {17});
    for (size_t slot = 0; slot < stream.Slots(); ++slot) {
      if (!Asked(m_table, *scheme, stream, slot, scheme->Scheme().name, problem)) {
        return false;
      }
    }
  }
  m_onSecond = false;
  return true;
}

TrimAndRepaint::TrimAndRepaint(BenchCase* anchor, Target target, IColorTable* table)
    : BenchCase("trim-repaint", "TrimCache(0), then six cached categories again, 32 rows",
                "rebuild", anchor, target, true),
      m_table(table),
      m_scheme(std::make_shared<HostScheme>(static_cast<int>(CategoryCache::kHeld), 32)),
      m_repaint(WideNames(m_scheme->CategoryNames(static_cast<int>(CategoryCache::kHeld))), {17}) {
  m_table->SetOnDemandTable(&m_scheme->Table());
  m_sink = m_repaint.Ask(m_table, static_cast<long>(m_repaint.Slots()));
}

TrimAndRepaint::~TrimAndRepaint() {
  m_table->Release();
}

// One operation is a trim and one round of six queries. Ask starts at the first slot each time, so
// every category is asked exactly once after each trim.
uint32_t TrimAndRepaint::Run(long count) {
  uint32_t sum = 0;
  const long slots = static_cast<long>(m_repaint.Slots());
  for (long i = 0; i < count; ++i) {
    sum += static_cast<uint32_t>(m_table->TrimCache(0));
    sum += m_repaint.Ask(m_table, slots);
  }
  return sum;
}

bool TrimAndRepaint::Answers(std::string* problem) {
  // The second round repeats the check on a table that has been trimmed and refilled once already.
  for (int round = 0; round < 2; ++round) {
    m_table->TrimCache(0);
    for (size_t slot = 0; slot < m_repaint.Slots(); ++slot) {
      if (!Asked(m_table, *m_scheme, m_repaint, slot, "after TrimCache(0)", problem)) {
        return false;
      }
    }
  }
  return true;
}

SchemeIndexLookup::SchemeIndexLookup(BenchCase* anchor, Target target, IColorTable* table)
    : BenchCase("scheme-index", "GetSchemeIndex(\"Normal\"), a known scheme", "call", anchor,
                target, true),
      m_table(table) {}

SchemeIndexLookup::~SchemeIndexLookup() {
  m_table->Release();
}

uint32_t SchemeIndexLookup::Run(long count) {
  uint32_t sum = 0;
  for (long i = 0; i < count; ++i) {
    // Adding 1 makes index 0 visible in the sum: 1000 calls that answer 0 add up to 1000.
    sum += static_cast<uint32_t>(m_table->GetSchemeIndex("Normal") + 1);
  }
  return sum;
}

bool SchemeIndexLookup::Answers(std::string* problem) {
  const int index = m_table->GetSchemeIndex("Normal");
  if (index != 0) {
    *problem = "GetSchemeIndex(\"Normal\") answered " + std::to_string(index) + ", want 0";
    return false;
  }
  return true;
}

InitializeCalls::InitializeCalls(Counted counted, Target target, IColorTable* table,
                                 TableMaker& maker)
    : BenchCase(counted == Counted::kAgain ? "initialize" : "first-init",
                counted == Counted::kAgain ? "Initialize again, of a loaded table"
                                           : "Initialize, the first of a new table",
                "Initialize", nullptr, target, true),
      m_counted(counted),
      m_table(table),
      m_maker(maker) {}

InitializeCalls::~InitializeCalls() {
  m_table->Release();
}

uint32_t InitializeCalls::Run(long count) {
  uint32_t sum = 0;
  for (long i = 0; i < count; ++i) {
    sum += static_cast<uint32_t>(m_table->Initialize());
  }
  return sum;
}

// A first Initialize can happen only once per table, so that variant counts over new tables, at
// most 100: a count of 8000 uses 100 tables, a count of 40 uses 40. The other variant leaves the
// counting to the base class.
double InitializeCalls::AllocationsPerUnit(uint64_t (*allocationCount)(), long count) {
  if (m_counted == Counted::kAgain) {
    return BenchCase::AllocationsPerUnit(allocationCount, count);
  }
  const long tables = count < 100 ? count : 100;
  // All tables are made before any counting starts, which keeps their creation out of the figure.
  std::vector<IColorTable*> fresh;
  for (long i = 0; i < tables; ++i) {
    fresh.push_back(m_maker.NewColorTable());
  }
  uint64_t allocations = 0;
  for (IColorTable* table : fresh) {
    if (table == nullptr) {
      continue;
    }
    const uint64_t before = allocationCount();
    m_sink = static_cast<uint32_t>(table->Initialize());
    // The difference is taken before Release, so only Initialize is counted. A total of 300 over
    // 100 tables gives 3 per unit.
    allocations += allocationCount() - before;
    table->Release();
  }
  return static_cast<double>(allocations) / static_cast<double>(tables);
}
