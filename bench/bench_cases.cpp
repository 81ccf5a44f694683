#include "bench/bench_cases.h"

#include <cstdio>

#include "bench/floor_table.h"
#include "bench/host_scheme.h"
#include "bench/peer_table.h"
#include "bench/reference_rows.h"
#include "connector/base/guids.h"

namespace {

const int kSlots = 8;  // a stream repeats every eight queries

// Eight queries, repeated: the category and index of each slot. Every slot
// has a BSTR of its own, as a host that makes a new one per call would pass.
struct QueryStream {
  QueryStream(std::string key, std::string label) : key(std::move(key)), label(std::move(label)) {}
  ~QueryStream() {
    for (BSTR category : categories) {
      SysFreeString(category);
    }
  }
  QueryStream(const QueryStream&) = delete;
  QueryStream& operator=(const QueryStream&) = delete;

  std::string key;
  std::string label;
  BSTR categories[kSlots] = {};
  NCAColorIndex indices[kSlots] = {};
  bool answered = true;  // false: every query of the stream answers 0
  LCID locale = 0;       // the thread locale that the stream is asked under; 0: as it is
};

// The stream's thread locale while it lives, then the one before.
class StreamLocale {
 public:
  explicit StreamLocale(const QueryStream& stream) : m_before(GetThreadLocale()) {
    if (stream.locale != 0) {
      SetThreadLocale(stream.locale);
    }
  }
  ~StreamLocale() { SetThreadLocale(m_before); }
  StreamLocale(const StreamLocale&) = delete;
  StreamLocale& operator=(const StreamLocale&) = delete;

 private:
  LCID m_before;
};

typedef std::vector<WCHAR> WideName;  // with its NUL

WideName Wide(const std::string& text) {
  // ASCII text.
  WideName wide(text.begin(), text.end());
  wide.push_back(0);
  return wide;
}

std::vector<WideName> WideNames(const std::vector<std::string>& texts) {
  std::vector<WideName> wide;
  for (const std::string& text : texts) {
    wide.push_back(Wide(text));
  }
  return wide;
}

std::shared_ptr<QueryStream> MakeStream(std::string key, std::string label,
                                        const std::vector<WideName>& categories,
                                        const std::vector<int32_t>& indices) {
  auto stream = std::make_shared<QueryStream>(std::move(key), std::move(label));
  for (int slot = 0; slot < kSlots; ++slot) {
    const WideName& name = categories[slot % categories.size()];
    stream->categories[slot] = SysAllocString(name.data());
    stream->indices[slot] = static_cast<NCAColorIndex>(indices[slot % indices.size()]);
  }
  return stream;
}

template <class Source>
uint32_t RunStream(Source* source, const QueryStream& stream, long count) {
  uint32_t sum = 0;
  for (long i = 0; i < count; ++i) {
    const long slot = i & (kSlots - 1);
    COLORREF color = 0;
    sum += static_cast<uint32_t>(
        source->GetColor(stream.categories[slot], stream.indices[slot], &color));
    sum += color;
  }
  return sum;
}

class TableCase : public BenchCase {
 public:
  // Takes over the reference of `table`; keeps `scheme` alive while the table
  // may read it.
  TableCase(IColorTable* table, std::shared_ptr<QueryStream> stream,
            std::shared_ptr<HostScheme> scheme)
      : BenchCase("table", stream->key, stream->label),
        m_table(table),
        m_stream(std::move(stream)),
        m_scheme(std::move(scheme)) {}
  ~TableCase() override { m_table->Release(); }
  uint32_t Run(long count) override {
    const StreamLocale locale(*m_stream);
    return RunStream(m_table, *m_stream, count);
  }
  IColorTable* Table() const { return m_table; }

 private:
  IColorTable* m_table;  // owned: one counted reference, released by the destructor
  std::shared_ptr<QueryStream> m_stream;
  std::shared_ptr<HostScheme> m_scheme;
};

class SourceCase : public BenchCase {
 public:
  SourceCase(std::string subject, std::unique_ptr<ColorSource> source,
             std::shared_ptr<QueryStream> stream)
      : BenchCase(std::move(subject), stream->key, stream->label),
        m_source(std::move(source)),
        m_stream(std::move(stream)) {}
  uint32_t Run(long count) override {
    const StreamLocale locale(*m_stream);
    return RunStream(m_source.get(), *m_stream, count);
  }
  ColorSource* Source() const { return m_source.get(); }

 private:
  std::unique_ptr<ColorSource> m_source;
  std::shared_ptr<QueryStream> m_stream;
};

class SysColorCase : public BenchCase {
 public:
  explicit SysColorCase(std::string label) : BenchCase("GetSysColor", "syscolor", std::move(label)) {}
  uint32_t Run(long count) override {
    static const int kIndices[kSlots] = {15, 15, 15, 18, 18, 15, 15, 15};
    uint32_t sum = 0;
    for (long i = 0; i < count; ++i) {
      sum += GetSysColor(kIndices[i & (kSlots - 1)]);
    }
    return sum;
  }
};

// Initialize: timed again and again on one table; its allocations counted on
// new tables, as a host's first Initialize makes them.
class InitializeCase : public BenchCase {
 public:
  // Takes over the reference of `table`.
  InitializeCase(TableMaker& maker, IColorTable* table)
      : BenchCase("table", "initialize", "Initialize of a new table (allocations)"),
        m_maker(maker),
        m_table(table) {}
  ~InitializeCase() override { m_table->Release(); }
  uint32_t Run(long count) override {
    uint32_t sum = 0;
    for (long i = 0; i < count; ++i) {
      sum += static_cast<uint32_t>(m_table->Initialize());
    }
    return sum;
  }
  double AllocationsPerQuery(uint64_t (*allocationCount)(), long count) override {
    const long tables = count < 100 ? count : 100;
    std::vector<IColorTable*> fresh;
    for (long i = 0; i < tables; ++i) {
      fresh.push_back(m_maker.NewColorTable());
    }
    uint64_t allocations = 0;
    for (IColorTable* table : fresh) {
      const uint64_t before = allocationCount();
      m_sink = static_cast<uint32_t>(table->Initialize());
      allocations += allocationCount() - before;
      table->Release();
    }
    return static_cast<double>(allocations) / static_cast<double>(tables);
  }

 private:
  TableMaker& m_maker;
  IColorTable* m_table;  // owned: one counted reference, released by the destructor
};

// Asks both subjects every query of the stream twice over (the second round
// finds what the first one built) and compares the answers.
template <class Subject>
bool SameAnswers(Subject* subject, ColorSource* peer, const QueryStream& stream,
                 const char* who, std::string* problem) {
  const StreamLocale locale(stream);
  for (int query = 0; query < 2 * kSlots; ++query) {
    const int slot = query % kSlots;
    COLORREF got = 0xdeadbeef;
    COLORREF want = 0xdeadbeef;
    const int gotResult = subject->GetColor(stream.categories[slot], stream.indices[slot], &got);
    const int wantResult = peer->GetColor(stream.categories[slot], stream.indices[slot], &want);
    if (gotResult != wantResult || got != want || wantResult != (stream.answered ? 1 : 0)) {
      char text[200];
      std::snprintf(text, sizeof(text),
                    "%s, stream %s, slot %d: got %d colour %#lx, peer %d colour %#lx", who,
                    stream.key.c_str(), slot, gotResult, static_cast<unsigned long>(got),
                    wantResult, static_cast<unsigned long>(want));
      *problem = text;
      return false;
    }
  }
  return true;
}

}  // namespace

IColorTable* TableMaker::NewColorTable() {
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

bool MakeBenchCases(TableMaker& maker, std::vector<std::unique_ptr<BenchCase>>* cases,
                    std::string* problem) {
  struct Plan {
    std::shared_ptr<QueryStream> stream;
    std::shared_ptr<HostScheme> scheme;  // null: the built-in data
  };
  std::vector<Plan> plans;
  plans.push_back({MakeStream("fast", "same category: \"Dialog\" again, fixed colours",
                              WideNames({"Dialog"}), {7, 13, 25, 44, 90, 104, 116, 128}),
                   nullptr});
  plans.push_back({MakeStream("alternate", "two categories in turn: \"Dialog\", \"List\"",
                              WideNames({"Dialog", "List"}), {7, 11, 13, 15, 33, 38, 43, 44}),
                   nullptr});
  {
    // U+6A19 U+6E96 ("standard"), Shift-JIS 95 57 8F 80, with the rows of
    // "Dialog", asked under the Japanese thread locale.
    auto scheme = std::make_shared<HostScheme>("\x95\x57\x8F\x80", kReferenceScheme.rows[0]);
    plans.push_back({MakeStream("shift-jis", "a Shift-JIS name under code page 932",
                                {WideName{0x6A19, 0x6E96, 0}}, {7, 13, 25, 44, 90, 104, 116, 128}),
                     scheme});
    plans.back().stream->locale = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
                                           SORT_DEFAULT);
  }
  plans.push_back({MakeStream("syscolor", "a system colour (kind 1) in \"Dialog\"",
                              WideNames({"Dialog"}), {1, 3, 118, 120, 121, 126, 1, 118}),
                   nullptr});
  plans.push_back({MakeStream("unknown", "an unknown category, then \"NCAll_Common\"",
                              WideNames({"Missing"}), {7}),
                   nullptr});
  plans.back().stream->answered = false;
  {
    // As many categories as the cache holds, all cached after the first round.
    auto scheme = std::make_shared<HostScheme>(6, 32);
    std::vector<std::string> names;
    for (int c = 0; c < 6; ++c) {
      names.push_back(scheme->CategoryName(c));
    }
    plans.push_back({MakeStream("six", "six cached categories in turn, 32 rows", WideNames(names),
                                {17}),
                     scheme});
  }
  // The cache holds six: eight categories in round robin rebuild one per query.
  const struct {
    int categories;
    int rows;
  } thrash[] = {{8, 8}, {8, 32}, {8, 128}, {64, 32}, {512, 32}};
  for (const auto& shape : thrash) {
    auto scheme = std::make_shared<HostScheme>(shape.categories, shape.rows);
    // The last eight categories, so that each build searches the whole table.
    std::vector<std::string> names;
    for (int c = shape.categories - 8; c < shape.categories; ++c) {
      names.push_back(scheme->CategoryName(c));
    }
    char key[40];
    char label[80];
    std::snprintf(key, sizeof(key), "thrash-r%d-c%d", shape.rows, shape.categories);
    std::snprintf(label, sizeof(label), "on demand, 8 of %d categories in turn, %d rows",
                  shape.categories, shape.rows);
    plans.push_back({MakeStream(key, label, WideNames(names), {shape.rows / 2 + 1}), scheme});
  }

  const std::vector<WCHAR> dialog = Wide("Dialog");
  auto floor = std::make_unique<SourceCase>(
      "floor", std::make_unique<FloorTable>(dialog.data(), kReferenceScheme.rows[0]),
      plans[0].stream);
  auto builtInPeer = [] { return std::make_unique<PeerTable>(kReferenceScheme); };
  {
    auto peer = builtInPeer();
    if (!SameAnswers(floor->Source(), peer.get(), *plans[0].stream, "floor", problem)) {
      return false;
    }
  }
  cases->push_back(std::move(floor));
  cases->push_back(std::make_unique<SysColorCase>("bare GetSysColor, no table"));

  for (const Plan& plan : plans) {
    IColorTable* table = maker.NewColorTable();
    if (table == nullptr) {
      *problem = "no colour table could be created";
      return false;
    }
    auto tableCase = std::make_unique<TableCase>(table, plan.stream, plan.scheme);
    if (table->Initialize() != 1) {
      *problem = "Initialize of a new colour table did not answer 1";
      return false;
    }
    if (plan.scheme != nullptr) {
      table->SetOnDemandTable(&plan.scheme->Table());
    }
    std::unique_ptr<ColorSource> peer;
    if (plan.scheme != nullptr) {
      peer = std::make_unique<PeerTable>(plan.scheme->Scheme());
    } else {
      peer = builtInPeer();
    }
    if (!SameAnswers(table, peer.get(), *plan.stream, "table", problem)) {
      return false;
    }
    cases->push_back(std::make_unique<SourceCase>("peer", std::move(peer), plan.stream));
    cases->push_back(std::move(tableCase));
  }

  IColorTable* table = maker.NewColorTable();
  if (table == nullptr || table->Initialize() != 1) {
    *problem = "Initialize of a new colour table did not answer 1";
    if (table != nullptr) {
      table->Release();
    }
    return false;
  }
  cases->push_back(std::make_unique<InitializeCase>(maker, table));
  return true;
}
