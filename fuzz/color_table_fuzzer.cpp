// The colour table against its reference model, driven as a host drives it.
// The fuzz bytes build host tables (schemes and categories with repeated,
// null and string-resource names, rows with repeated indices, counts of 0 or
// less) and then a sequence of IColorTable calls, through the interface
// pointer that the class factory hands out, interleaved with what else a host
// does: it changes its tables in place (names, counts, rows), before and
// after the table built from them; rebuilds them in the same storage or
// replaces them with tables elsewhere; installs any of its tables, the
// built-in ones or none, in any order; hands in names that are null, string
// resource ids, its own reused buffers or the table's own strings. Every
// answer must equal the model's; a colour that the model leaves unwritten
// must stay as it was.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "connector/base/guids.h"
#include "connector/base/platform.h"
#include "connector/color/builtin_tables.h"
#include "connector/color/color_records.h"
#include "connector/module/exports.h"
#include "fuzz/color_table_host.h"
#include "fuzz/color_table_model.h"
#include "fuzz/fuzz_input.h"

namespace {

using color_host::kNameCapacity;
using color_host::kTextCount;
using color_host::kTexts;
using color_host::SchemeNameTableStorage;
using color_host::SchemeTableStorage;

// A difference from the model ends the run, saying which call answered what.
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "color_table_fuzzer: %s differs from the model\n", what);
    __builtin_trap();
  }
}

void CheckSame(long long got, long long want, const char* call) {
  if (got != want) {
    std::fprintf(stderr, "color_table_fuzzer: %s answered %lld (0x%llx), the model %lld (0x%llx)\n",
                 call, got, got, want, want);
    __builtin_trap();
  }
}

bool SameText(const char* got, const std::string& want) {
  return got != nullptr && want == got;
}

IColorTable* CreateTable() {
  IClassFactory* factory = nullptr;
  Check(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                          reinterpret_cast<void**>(&factory)) == S_OK,
        "DllGetClassObject");
  IColorTable* table = nullptr;
  Check(factory->CreateInstance(nullptr, IID_IColorTable, reinterpret_cast<void**>(&table)) ==
                S_OK &&
            table != nullptr,
        "CreateInstance");
  factory->Release();
  return table;
}

// The three places a table is installed in.
enum Role { kSchemeNames, kPreload, kOnDemand };

// A colour table and its model, with the host's tables and what it has
// installed where.
class Host {
 public:
  explicit Host(FuzzInput& in) : m_in(in) {
    for (std::unique_ptr<SchemeTableStorage>& storage : m_schemeTables) {
      storage.reset(new SchemeTableStorage(in));
    }
    m_schemeNames.reset(new SchemeNameTableStorage(in));
    for (BSTR& text : m_texts) {
      text = SysAllocStringLen(nullptr, kNameCapacity);
      WriteText(text, "List");
    }
    NewTable();
  }

  ~Host() {
    // The tables outlive the object they are installed in.
    CheckSame(m_table->Release(), 0, "the last Release");
    for (BSTR text : m_texts) {
      SysFreeString(text);
    }
  }

  IColorTable* Table() { return m_table; }
  ColorTableModel& Model() { return *m_model; }

  // A new table: the factory makes a fresh one for every request. Mostly
  // the host's three tables are installed at once, in any order; sometimes
  // some of them, or others, or none.
  void NewTable() {
    if (m_table != nullptr) {
      CheckSame(m_table->Release(), 0, "Release");
    }
    m_table = CreateTable();
    // The limit is the table's own answer, and never changes.
    const unsigned limit = m_table->GetCacheLimit();
    if (m_model != nullptr) {
      CheckSame(limit, m_model->CacheLimit(), "GetCacheLimit of a new table");
    }
    m_model.reset(new ColorTableModel(limit));
    m_installed[kSchemeNames] = &g_builtinSchemeNameTable;
    m_installed[kPreload] = &g_builtinPreloadTable;
    m_installed[kOnDemand] = &g_builtinOnDemandTable;
    if (m_in.Below(4) != 0) {
      static const Role kOrders[6][3] = {
          {kSchemeNames, kPreload, kOnDemand}, {kSchemeNames, kOnDemand, kPreload},
          {kPreload, kSchemeNames, kOnDemand}, {kPreload, kOnDemand, kSchemeNames},
          {kOnDemand, kSchemeNames, kPreload}, {kOnDemand, kPreload, kSchemeNames}};
      for (Role role : kOrders[m_in.Below(6)]) {
        Install(role, HostTable(role));
      }
    } else {
      for (unsigned n = m_in.Below(4); n > 0; --n) {
        InstallAny();
      }
    }
  }

  // One table into one place: a host table, a built-in one, or none.
  void InstallAny() {
    const Role role = static_cast<Role>(m_in.Below(3));
    switch (m_in.Below(8)) {
      case 0: Install(role, nullptr); break;
      case 1: Install(role, BuiltinTable(role)); break;
      default: Install(role, HostTable(role)); break;
    }
  }

  // One change of the host's own tables, in place.
  void ChangeTables() {
    const unsigned which = m_in.Below(5);
    if (which == 4) {
      m_schemeNames->Change(m_in);
    } else {
      m_schemeTables[which % 2]->Change(m_in);
    }
  }

  // A table written anew: in its own storage, or freed and replaced by one
  // elsewhere, which the host installs wherever the old one was before it
  // frees the old one.
  void RebuildTable() {
    const unsigned which = m_in.Below(3);
    const bool inPlace = m_in.Below(2) == 0;
    if (which == 2) {
      if (inPlace) {
        m_schemeNames->Fill(m_in);
        return;
      }
      std::unique_ptr<SchemeNameTableStorage> old = std::move(m_schemeNames);
      m_schemeNames.reset(new SchemeNameTableStorage(m_in));
      if (m_installed[kSchemeNames] == old->Table()) {
        Install(kSchemeNames, m_schemeNames->Table());
      }
      return;
    }
    std::unique_ptr<SchemeTableStorage>& slot = m_schemeTables[which];
    if (inPlace) {
      slot->Fill(m_in);
      return;
    }
    std::unique_ptr<SchemeTableStorage> old = std::move(slot);
    slot.reset(new SchemeTableStorage(m_in));
    for (Role role : {kPreload, kOnDemand}) {
      if (m_installed[role] == old->Table()) {
        Install(role, slot->Table());
      }
    }
  }

  // A category as a host hands it in: one of its own BSTRs, rewritten in
  // place now and then (sometimes with text after a NUL), a fresh BSTR of a
  // name its tables hold now or of any name, or a pointer that is not text.
  const OLECHAR* Category(BSTR* fresh) {
    switch (m_in.Below(8)) {
      case 0: return reinterpret_cast<const OLECHAR*>(color_host::NotText(m_in));
      case 1:
      case 2: {
        BSTR text = m_texts[m_in.Below(kHostTexts)];
        if (m_in.Below(2) == 0) {
          WriteText(text, kTexts[m_in.Below(kTextCount)]);
        }
        return text;
      }
      default: {
        const char* name = m_in.Below(3) == 0 ? m_schemeTables[m_in.Below(2)]->CategoryName(m_in)
                                              : kTexts[m_in.Below(kTextCount)];
        std::vector<OLECHAR> wide(name, name + std::strlen(name));
        if (m_in.Below(8) == 0) {
          // A BSTR is read up to its first NUL: what follows is not the name.
          wide.push_back(0);
          wide.push_back('A');
        }
        *fresh = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        return *fresh;
      }
    }
  }

  // A narrow name as a host hands one in: its own buffer written anew (the
  // same storage at every call), a pointer that is not text, a name inside
  // its tables, or the table's own strings (the current and default scheme,
  // or text within them), as the table handed them out.
  const char* Name() {
    switch (m_in.Below(16)) {
      case 0: return color_host::NotText(m_in);
      case 1: return m_schemeTables[m_in.Below(2)]->SomeName(m_in);
      case 2: return m_table->GetSchemeName(static_cast<int>(m_in.Below(3)));
      case 3: return Within(m_table->GetScheme());
      case 4: return Within(m_table->GetDefaultScheme());
      default: std::strcpy(m_argument, color_host::SchemeText(m_in)); return m_argument;
    }
  }

 private:
  static const int kHostTexts = 2;

  // The text itself, mostly; sometimes a place within it.
  const char* Within(const char* text) {
    return m_in.Below(4) != 0 ? text
                              : text + m_in.Below(static_cast<unsigned>(std::strlen(text)) + 1);
  }

  static void WriteText(BSTR text, const char* name) {
    // The BSTR keeps its length: the name ends at the NUL written after it.
    size_t i = 0;
    for (; name[i] != '\0'; ++i) {
      text[i] = static_cast<OLECHAR>(name[i]);
    }
    text[i] = 0;
  }

  const void* HostTable(Role role) {
    if (role == kSchemeNames) {
      return m_schemeNames->Table();
    }
    return m_schemeTables[m_in.Below(2)]->Table();
  }

  static const void* BuiltinTable(Role role) {
    switch (role) {
      case kSchemeNames: return &g_builtinSchemeNameTable;
      case kPreload: return &g_builtinPreloadTable;
      default: return &g_builtinOnDemandTable;
    }
  }

  void Install(Role role, const void* table) {
    m_installed[role] = table;
    switch (role) {
      case kSchemeNames: {
        const SchemeNameTable* names = static_cast<const SchemeNameTable*>(table);
        m_table->SetSchemeNameTable(names);
        m_model->SetSchemeNameTable(names);
        break;
      }
      case kPreload:
        m_table->SetPreloadTable(static_cast<const SchemeTable*>(table));
        m_model->SetPreloadTable(static_cast<const SchemeTable*>(table));
        break;
      case kOnDemand:
        m_table->SetOnDemandTable(static_cast<const SchemeTable*>(table));
        m_model->SetOnDemandTable(static_cast<const SchemeTable*>(table));
        break;
    }
  }

  FuzzInput& m_in;
  std::unique_ptr<SchemeTableStorage> m_schemeTables[2];
  std::unique_ptr<SchemeNameTableStorage> m_schemeNames;
  BSTR m_texts[kHostTexts];
  char m_argument[kNameCapacity];
  IColorTable* m_table = nullptr;
  std::unique_ptr<ColorTableModel> m_model;
  const void* m_installed[3] = {};
};

// A count for TrimCache: 0, about the limit, large or huge, each found from
// the limit the table reports.
unsigned TrimCount(FuzzInput& in, unsigned limit) {
  switch (in.Below(8)) {
    case 0: return 0;
    case 1: return limit - 1;
    case 2: return limit;
    case 3: return limit + 1 + in.Below(limit * 4);
    case 4: return 0x7FFFFFFFu + in.Below(2);
    case 5: return 0xFFFFFFFFu - in.Below(2);
    default: return in.Below(limit + 2);
  }
}

// The calls, weighted: mostly queries, and few of the calls that empty the
// cache (Initialize, TrimCache, a new table; SetScheme mostly names the
// current scheme), so that a run caches enough categories to evict; changes
// to the tables often enough that a built category and a category built
// after the change answer differently.
enum Call {
  kGetColor,
  kChangeTables,
  kRebuildTable,
  kInstallTable,
  kReadNames,
  kReadSchemeNames,
  kGetSchemeIndex,
  kSetDefaultScheme,
  kSetScheme,
  kTrimCache,
  kInitialize,
  kNewTable
};
const struct {
  Call call;
  unsigned weight;
} kCalls[] = {
    {kGetColor, 40}, {kChangeTables, 12},   {kRebuildTable, 2},   {kInstallTable, 4},
    {kReadNames, 2}, {kReadSchemeNames, 2}, {kGetSchemeIndex, 3}, {kSetDefaultScheme, 2},
    {kSetScheme, 2}, {kTrimCache, 2},       {kInitialize, 1},     {kNewTable, 1},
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

void Step(FuzzInput& in, Host& host) {
  IColorTable* table = host.Table();
  ColorTableModel& model = host.Model();
  switch (NextCall(in)) {
    case kInitialize: CheckSame(table->Initialize(), model.Initialize(), "Initialize"); break;
    case kGetColor: {
      BSTR fresh = nullptr;
      const OLECHAR* category = host.Category(&fresh);
      const int32_t index = static_cast<int32_t>(in.Below(8)) - 1;
      const COLORREF poison = 0xDEADBEEFu;
      COLORREF got = poison;
      COLORREF want = poison;
      const int answer = table->GetColor(const_cast<BSTR>(category),
                                         static_cast<NCAColorIndex>(index), &got);
      CheckSame(answer, model.GetColor(category, index, &want), "GetColor");
      CheckSame(got, want, "GetColor's colour");
      SysFreeString(fresh);
      break;
    }
    case kSetScheme: {
      // The model reads the name first: the table may change the text that
      // it points into.
      const char* name = host.Name();
      const int want = model.SetScheme(name);
      CheckSame(table->SetScheme(name), want, "SetScheme");
      break;
    }
    case kSetDefaultScheme: {
      const char* name = host.Name();
      model.SetDefaultScheme(name);
      table->SetDefaultScheme(name);
      break;
    }
    case kGetSchemeIndex: {
      const char* name = host.Name();
      const int want = model.GetSchemeIndex(name);
      CheckSame(table->GetSchemeIndex(name), want, "GetSchemeIndex");
      break;
    }
    case kTrimCache: {
      const unsigned count = TrimCount(in, model.CacheLimit());
      CheckSame(table->TrimCache(count), model.TrimCache(count), "TrimCache");
      break;
    }
    case kReadNames:
      Check(SameText(table->GetScheme(), model.Scheme()), "GetScheme");
      Check(SameText(table->GetDefaultScheme(), model.DefaultScheme()), "GetDefaultScheme");
      CheckSame(table->GetCacheLimit(), model.CacheLimit(), "GetCacheLimit");
      break;
    case kReadSchemeNames: {
      CheckSame(table->GetSchemeCount(), model.GetSchemeCount(), "GetSchemeCount");
      const int index = static_cast<int>(in.Below(6)) - 1;
      Check(table->GetSchemeName(index) == model.GetSchemeName(index), "GetSchemeName");
      Check(table->GetSchemeDisplayName(index) == model.GetSchemeDisplayName(index),
            "GetSchemeDisplayName");
      break;
    }
    case kChangeTables: host.ChangeTables(); break;
    case kRebuildTable: host.RebuildTable(); break;
    case kInstallTable: host.InstallAny(); break;
    case kNewTable: host.NewTable(); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  {
    Host host(in);
    for (int step = 0; step < 400 && !in.Done(); ++step) {
      Step(in, host);
    }
  }
  Check(DllCanUnloadNow() == S_OK, "DllCanUnloadNow");
  return 0;
}
