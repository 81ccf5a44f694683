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
#include "connector/color/color_table_interface.h"
#include "connector/module/exports.h"
#include "fuzz/color_table_model.h"
#include "fuzz/fuzz_input.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

// Few names, so that they repeat; the last one stands for a null name.
const char* const kNames[] = {"Normal", "Dialog", "List", "NCAll_Common", "A", "B", "", nullptr};
const unsigned kNameCount = sizeof(kNames) / sizeof(kNames[0]);

// The host's tables: every record the fuzz bytes ask for, kept alive for the
// whole input. Each name is a copy of its own, so that the table can only
// match names by their text.
class HostTables {
 public:
  explicit HostTables(FuzzInput& in) {
    const unsigned categoryCount = in.Below(9);
    m_rows.resize(categoryCount);
    for (unsigned c = 0; c < categoryCount; ++c) {
      const unsigned rowCount = in.Below(7);
      for (unsigned r = 0; r < rowCount; ++r) {
        ColorEntry entry;
        entry.index = static_cast<NCAColorIndex>(static_cast<int32_t>(in.Below(8)) - 1);
        entry.param.kind = in.Below(3);
        entry.param.value = entry.param.kind == kSystemColorKind
                                ? in.Below(32)
                                : static_cast<DWORD>(in.Int32()) & 0x00FFFFFFu;
        m_rows[c].push_back(entry);
      }
    }
    for (unsigned c = 0; c < categoryCount; ++c) {
      CategoryColors category;
      category.name = Name(in);
      category.rows = m_rows[c].empty() ? nullptr : m_rows[c].data();
      category.count = Count(in, static_cast<int32_t>(m_rows[c].size()));
      if (category.count <= 0) {
        category.rows = nullptr;  // never read
      }
      m_categories.push_back(category);
    }
    const unsigned schemeCount = in.Below(4);
    m_schemeCategories.resize(schemeCount);
    for (unsigned s = 0; s < schemeCount; ++s) {
      const unsigned take = in.Below(5);
      for (unsigned i = 0; i < take && !m_categories.empty(); ++i) {
        m_schemeCategories[s].push_back(m_categories[in.Below(categoryCount)]);
      }
      SchemeColors scheme;
      scheme.name = Name(in);
      scheme.count = Count(in, static_cast<int32_t>(m_schemeCategories[s].size()));
      scheme.rows = scheme.count > 0 ? m_schemeCategories[s].data() : nullptr;
      m_schemes.push_back(scheme);
    }
    for (int t = 0; t < 2; ++t) {
      const unsigned take = in.Below(4);
      for (unsigned i = 0; i < take && !m_schemes.empty(); ++i) {
        m_tableRows[t].push_back(m_schemes[in.Below(schemeCount)]);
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
  const char* Name(FuzzInput& in) {
    const char* name = kNames[in.Below(kNameCount)];
    if (name == nullptr) {
      return nullptr;
    }
    m_texts.emplace_back(name);
    return m_texts.back().c_str();
  }

  // Usually the real number of records; sometimes 0 or a negative count.
  static int32_t Count(FuzzInput& in, int32_t real) {
    switch (in.Below(8)) {
      case 0:
        return 0;
      case 1:
        return -1 - static_cast<int32_t>(in.Below(3));
      default:
        return real;
    }
  }

  // A scheme table, or null.
  const SchemeTable* Table(FuzzInput& in) {
    const unsigned pick = in.Below(3);
    return pick < 2 ? &m_tables[pick] : nullptr;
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
    switch (in.Below(12)) {
      case 0:
        Check(table->Initialize() == model.Initialize());
        break;
      case 1:
      case 2:
      case 3: {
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
      case 4: {
        const char* name = host.Name(in);
        Check(table->SetScheme(name) == model.SetScheme(name));
        break;
      }
      case 5: {
        const unsigned count = in.Below(4) == 0 ? 0xFFFFFFFFu - in.Below(2) : in.Below(8);
        Check(table->TrimCache(count) == model.TrimCache(count));
        break;
      }
      case 6:
        Check(SameText(table->GetScheme(), model.Scheme()));
        Check(SameText(table->GetDefaultScheme(), model.DefaultScheme()));
        Check(table->GetCacheLimit() == model.CacheLimit());
        break;
      case 7: {
        const char* name = host.Name(in);
        table->SetDefaultScheme(name);
        model.SetDefaultScheme(name);
        break;
      }
      case 8: {
        Check(table->GetSchemeCount() == model.GetSchemeCount());
        const int index = static_cast<int>(in.Below(6)) - 1;
        Check(table->GetSchemeName(index) == model.GetSchemeName(index));
        Check(table->GetSchemeDisplayName(index) == model.GetSchemeDisplayName(index));
        break;
      }
      case 9: {
        const char* name = host.Name(in);
        Check(table->GetSchemeIndex(name) == model.GetSchemeIndex(name));
        break;
      }
      case 10:
        InstallTables(in, host, table, model);
        break;
      default:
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
