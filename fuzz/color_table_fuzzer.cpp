// The colour table against its reference model. The fuzz bytes build host
// tables (schemes and categories with repeated and null names, rows with
// repeated indices, counts of 0 or less) and then a sequence of IColorTable
// calls, through the interface pointer that the class factory hands out. Every
// answer must equal the model's; a colour that the model leaves unwritten
// must stay as it was.
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "connector/base/guids.h"
#include "connector/base/platform.h"
#include "connector/color/color_records.h"
#include "connector/module/exports.h"
#include "fuzz/color_table_model.h"
#include "fuzz/fuzz_input.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

// Few names, so that they repeat, yet more than the cache holds, so that it
// evicts; the last one stands for a null name.
const char* const kNames[] = {"Normal", "Dialog", "List", "NCAll_Common", "A", "B",
                              "C",      "D",      "",     nullptr};
const unsigned kNameCount = sizeof(kNames) / sizeof(kNames[0]);

// The host's tables: every record the fuzz bytes ask for, kept alive for the
// whole input. Each name is a copy of its own, so that the table can only
// match names by their text.
class HostTables {
 public:
  explicit HostTables(FuzzInput& in) {
    // Up to ten categories per scheme: more than the cache's six, so that
    // queries evict.
    const unsigned categoryCount = in.Below(4) == 0 ? in.Below(11) : 6 + in.Below(5);
    m_rows.resize(categoryCount);
    for (unsigned c = 0; c < categoryCount; ++c) {
      const unsigned rowCount = in.Below(7);
      for (unsigned r = 0; r < rowCount; ++r) {
        ColorEntry entry;
        // Distinct indices, ascending with gaps, but now and then an earlier
        // row's index again, which refuses the whole category.
        const int32_t fresh = 2 * static_cast<int32_t>(r) - 1 + static_cast<int32_t>(in.Below(2));
        entry.index = static_cast<NCAColorIndex>(
            r > 0 && in.Below(8) == 0 ? m_rows[c][in.Below(r)].index : fresh);
        entry.param.kind = in.Below(3);
        // One byte a colour, so that the tables leave bytes for the calls.
        entry.param.value = entry.param.kind == kSystemColorKind ? in.Below(32)
                                                                 : in.Byte() * 0x00010101u;
        m_rows[c].push_back(entry);
      }
    }
    for (unsigned c = 0; c < categoryCount; ++c) {
      CategoryColors category;
      // Mostly distinct names, so that a scheme holds enough categories to
      // fill the cache; sometimes any name, repeated or null.
      category.name = in.Below(4) == 0 ? Name(in) : Copy(kNames[c % (kNameCount - 1)]);
      category.rows = m_rows[c].empty() ? nullptr : m_rows[c].data();
      category.count = Count(in, static_cast<int32_t>(m_rows[c].size()));
      if (category.count <= 0) {
        category.rows = nullptr;  // never read
      }
      m_categories.push_back(category);
    }
    const unsigned schemeCount = 1 + in.Below(3);
    m_schemeCategories.resize(schemeCount);
    for (unsigned s = 0; s < schemeCount; ++s) {
      // Mostly every category in turn, sometimes a few picked anywhere.
      const unsigned take = in.Below(4) == 0 ? in.Below(11) : categoryCount;
      const unsigned first = in.Below(categoryCount);
      for (unsigned i = 0; i < take && !m_categories.empty(); ++i) {
        const unsigned pick = in.Below(4) == 0 ? in.Below(categoryCount)
                                               : (first + i) % categoryCount;
        m_schemeCategories[s].push_back(m_categories[pick]);
      }
      SchemeColors scheme;
      scheme.name = SchemeName(in);
      scheme.count = Count(in, static_cast<int32_t>(m_schemeCategories[s].size()));
      scheme.rows = scheme.count > 0 ? m_schemeCategories[s].data() : nullptr;
      m_schemes.push_back(scheme);
    }
    for (int t = 0; t < 2; ++t) {
      // Mostly the first scheme first.
      const unsigned take = 1 + in.Below(3);
      for (unsigned i = 0; i < take && !m_schemes.empty(); ++i) {
        m_tableRows[t].push_back(m_schemes[i == 0 && in.Below(4) != 0 ? 0 : in.Below(schemeCount)]);
      }
      m_tables[t].count = Count(in, static_cast<int32_t>(m_tableRows[t].size()));
      m_tables[t].rows = m_tables[t].count > 0 ? m_tableRows[t].data() : nullptr;
    }
    const unsigned nameRows = in.Below(4);
    for (unsigned i = 0; i < nameRows; ++i) {
      m_nameRows.push_back(SchemeNameEntry{Name(in), Name(in)});
    }
    m_schemeNames.count = Count(in, static_cast<int32_t>(m_nameRows.size()));
    m_schemeNames.rows = m_schemeNames.count > 0 ? m_nameRows.data() : nullptr;
  }

  // A fresh copy of a pool name, or null.
  const char* Name(FuzzInput& in) { return Copy(kNames[in.Below(kNameCount)]); }

  // Mostly "Normal", the scheme that a new table starts with, so that the
  // table's scheme is mostly one the tables hold.
  const char* SchemeName(FuzzInput& in) { return in.Below(8) != 0 ? Copy("Normal") : Name(in); }

  // A copy of its own of the text (null stays null).
  const char* Copy(const char* name) {
    if (name == nullptr) {
      return nullptr;
    }
    m_texts.emplace_back(name);
    return m_texts.back().c_str();
  }

  // Usually the real number of records; sometimes 0 or a negative count.
  static int32_t Count(FuzzInput& in, int32_t real) {
    switch (in.Below(16)) {
      case 0: return 0;
      case 1: return -1 - static_cast<int32_t>(in.Below(3));
      default: return real;
    }
  }

  // A scheme table, now and then null.
  const SchemeTable* Table(FuzzInput& in) {
    return in.Below(8) == 0 ? nullptr : &m_tables[in.Below(2)];
  }
  const SchemeNameTable* SchemeNames(FuzzInput& in) {
    return in.Below(4) == 0 ? nullptr : &m_schemeNames;
  }

 private:
  std::deque<std::string> m_texts;
  std::vector<std::vector<ColorEntry>> m_rows;
  std::vector<CategoryColors> m_categories;
  std::vector<std::vector<CategoryColors>> m_schemeCategories;
  std::vector<SchemeColors> m_schemes;
  std::vector<SchemeColors> m_tableRows[2];
  SchemeTable m_tables[2] = {};
  std::vector<SchemeNameEntry> m_nameRows;
  SchemeNameTable m_schemeNames = {};
};

IColorTable* CreateTable() {
  IClassFactory* factory = nullptr;
  Check(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                          reinterpret_cast<void**>(&factory)) == S_OK);
  IColorTable* table = nullptr;
  Check(factory->CreateInstance(nullptr, IID_IColorTable, reinterpret_cast<void**>(&table)) ==
        S_OK);
  factory->Release();
  Check(table != nullptr);
  return table;
}

void InstallTables(FuzzInput& in, HostTables& host, IColorTable* table, ColorTableModel& model) {
  const SchemeNameTable* names = host.SchemeNames(in);
  const SchemeTable* preload = host.Table(in);
  const SchemeTable* onDemand = host.Table(in);
  table->SetSchemeNameTable(names);
  table->SetPreloadTable(preload);
  table->SetOnDemandTable(onDemand);
  model.SetSchemeNameTable(names);
  model.SetPreloadTable(preload);
  model.SetOnDemandTable(onDemand);
}

// The calls, weighted: mostly queries, and few of the calls that empty the
// cache (Initialize, TrimCache, a new table; SetScheme mostly names the
// current scheme), so that a run caches enough categories to evict; new
// tables, or none on demand, often enough that an evicted category and a
// cached one then answer differently.
enum Call {
  kGetColor,
  kInstallTables,
  kReadNames,
  kReadSchemeNames,
  kGetSchemeIndex,
  kSetDefaultScheme,
  kSetScheme,
  kTrimCache,
  kInitialize,
  kNewTable,
  kDropOnDemandTable
};
const struct {
  Call call;
  unsigned weight;
} kCalls[] = {
    {kGetColor, 40},      {kInstallTables, 6},    {kReadNames, 3},         {kReadSchemeNames, 3},
    {kGetSchemeIndex, 3}, {kSetDefaultScheme, 2}, {kSetScheme, 2},         {kTrimCache, 1},
    {kInitialize, 1},     {kNewTable, 1},         {kDropOnDemandTable, 2},
};

Call NextCall(FuzzInput& in) {
  unsigned total = 0;
  for (const auto& entry : kCalls) {
    total += entry.weight;
  }
  unsigned pick = in.Below(total);
  for (const auto& entry : kCalls) {
    if (pick < entry.weight) {
      return entry.call;
    }
    pick -= entry.weight;
  }
  return kGetColor;
}

bool SameText(const char* got, const std::string& want) {
  return got != nullptr && want == got;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  HostTables host(in);
  IColorTable* table = CreateTable();
  ColorTableModel model;
  InstallTables(in, host, table, model);

  for (int step = 0; step < 400 && !in.Done(); ++step) {
    switch (NextCall(in)) {
      case kInitialize: Check(table->Initialize() == model.Initialize()); break;
      case kGetColor: {
        const char* name = kNames[in.Below(kNameCount)];
        const int32_t index = static_cast<int32_t>(in.Below(8)) - 1;
        BSTR category = nullptr;
        std::optional<std::string> modelCategory;
        if (name != nullptr) {
          std::vector<OLECHAR> wide(name, name + std::strlen(name) + 1);
          category = SysAllocString(wide.data());
          modelCategory = name;
        }
        const COLORREF poison = 0xDEADBEEFu;
        COLORREF got = poison;
        COLORREF want = poison;
        const int answer = table->GetColor(category, static_cast<NCAColorIndex>(index), &got);
        SysFreeString(category);
        Check(answer == model.GetColor(modelCategory, index, &want));
        Check(got == want);
        break;
      }
      case kSetScheme: {
        const char* name = host.SchemeName(in);
        Check(table->SetScheme(name) == model.SetScheme(name));
        break;
      }
      case kTrimCache: {
        const unsigned count = in.Below(4) == 0 ? 0xFFFFFFFFu - in.Below(2) : in.Below(8);
        Check(table->TrimCache(count) == model.TrimCache(count));
        break;
      }
      case kReadNames:
        Check(SameText(table->GetScheme(), model.Scheme()));
        Check(SameText(table->GetDefaultScheme(), model.DefaultScheme()));
        Check(table->GetCacheLimit() == model.CacheLimit());
        break;
      case kSetDefaultScheme: {
        const char* name = host.SchemeName(in);
        table->SetDefaultScheme(name);
        model.SetDefaultScheme(name);
        break;
      }
      case kReadSchemeNames: {
        Check(table->GetSchemeCount() == model.GetSchemeCount());
        const int index = static_cast<int>(in.Below(6)) - 1;
        Check(table->GetSchemeName(index) == model.GetSchemeName(index));
        Check(table->GetSchemeDisplayName(index) == model.GetSchemeDisplayName(index));
        break;
      }
      case kGetSchemeIndex: {
        const char* name = host.SchemeName(in);
        Check(table->GetSchemeIndex(name) == model.GetSchemeIndex(name));
        break;
      }
      case kInstallTables: InstallTables(in, host, table, model); break;
      case kDropOnDemandTable:
        // Only what is already built still answers.
        table->SetOnDemandTable(nullptr);
        model.SetOnDemandTable(nullptr);
        break;
      case kNewTable:
        // A new table: the factory makes a fresh one for every request.
        Check(table->Release() == 0);
        table = CreateTable();
        model = ColorTableModel();
        InstallTables(in, host, table, model);
        break;
    }
  }
  Check(table->Release() == 0);
  Check(DllCanUnloadNow() == S_OK);
  return 0;
}
