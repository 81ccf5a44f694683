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
};

std::vector<WCHAR> Wide(const std::string& text) {
  // The benchmark's names are ASCII.
  std::vector<WCHAR> wide(text.begin(), text.end());
  wide.push_back(0);
  return wide;
}

std::shared_ptr<QueryStream> MakeStream(std::string key, std::string label,
                                        const std::vector<std::string>& categories,
                                        const std::vector<int32_t>& indices) {
  auto stream = std::make_shared<QueryStream>(std::move(key), std::move(label));
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::vector<WCHAR> name = Wide(categories[slot % categories.size()]);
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
  uint32_t Run(long count) override { return RunStream(m_table, *m_stream, count); }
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
  uint32_t Run(long count) override { return RunStream(m_source.get(), *m_stream, count); }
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

// Asks both subjects every query of the stream twice over (the second round
// finds what the first one built) and compares the answers.
template <class Subject>
bool SameAnswers(Subject* subject, ColorSource* peer, const QueryStream& stream,
                 const char* who, std::string* problem) {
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
  plans.push_back({MakeStream("fast", "fast path: \"Dialog\" again, fixed colours", {"Dialog"},
                              {7, 13, 25, 44, 90, 104, 116, 128}),
                   nullptr});
  plans.push_back({MakeStream("alternate", "\"Dialog\" and \"List\" alternating",
                              {"Dialog", "List"}, {7, 11, 13, 15, 33, 38, 43, 44}),
                   nullptr});
  plans.push_back({MakeStream("syscolor", "system colour (kind 1) in \"Dialog\"", {"Dialog"},
                              {1, 3, 118, 120, 121, 126, 1, 118}),
                   nullptr});
  plans.push_back({MakeStream("unknown", "unknown category, then \"NCAll_Common\"", {"Missing"},
                              {7}),
                   nullptr});
  plans.back().stream->answered = false;
  // The cache holds six: eight categories in round robin rebuild one per query.
  const struct {
    int categories;
    int rows;
  } thrash[] = {{8, 8}, {8, 34}, {8, 128}, {64, 34}, {512, 34}};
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
    plans.push_back({MakeStream(key, label, names, {shape.rows / 2 + 1}), scheme});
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
  return true;
}
