// A host of the SDK's schemes for the tests under Wine, one task a run:
//
//   scheme_host follow     the built DLL beside it, the schemes installed in
//                          two tables: HighContrast follows SetSysColors at
//                          once, Dark does not move; the system colours are
//                          put back on every way out
//   scheme_host colors     prints the eight system colours of a contrast theme
//   scheme_host reader     prints what the system reader sees and chooses
//   scheme_host broadcast  tells every top-level window that the colour
//                          settings changed, as Windows does
//   scheme_host close      closes the sample window
//
// Exit code 0 when the task went as it should; what failed is printed.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <initguid.h>
#include <ovconnector/ovconnector.h>
#include <ovconnector/ovconnector_schemes.h>

namespace {

typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);

// The system colours a contrast theme sets, in this order everywhere below.
const int kThemeColors[] = {COLOR_WINDOW,    COLOR_WINDOWTEXT,    COLOR_HOTLIGHT, COLOR_GRAYTEXT,
                            COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_BTNTEXT,  COLOR_BTNFACE};
const int kThemeColorCount = 8;

// Two contrast themes' values (Windows' black and white ones), so that a
// colour that followed the first must move again for the second.
const COLORREF kBlackTheme[kThemeColorCount] = {RGB(0, 0, 0),       RGB(255, 255, 255),
                                                RGB(255, 255, 0),   RGB(63, 242, 63),
                                                RGB(26, 235, 255),  RGB(0, 0, 0),
                                                RGB(255, 255, 255), RGB(0, 0, 0)};
const COLORREF kWhiteTheme[kThemeColorCount] = {RGB(255, 255, 255), RGB(0, 0, 0),
                                                RGB(0, 0, 155),     RGB(96, 0, 0),
                                                RGB(55, 0, 110),    RGB(255, 255, 255),
                                                RGB(0, 0, 0),       RGB(255, 255, 255)};

int g_failures = 0;

void Fail(const std::string& what) {
  std::printf("FAILED: %s\n", what.c_str());
  ++g_failures;
}

// The system colours as they were, put back when the task ends by any road
// that leaves this scope.
class SavedSystemColors {
 public:
  SavedSystemColors() {
    for (int i = 0; i < kThemeColorCount; ++i) {
      m_values[i] = GetSysColor(kThemeColors[i]);
    }
  }
  ~SavedSystemColors() {
    if (SetSysColors(kThemeColorCount, kThemeColors, m_values) == 0) {
      std::printf("FAILED: the system colours could not be put back (error %lu)\n",
                  static_cast<unsigned long>(GetLastError()));
    }
  }
  SavedSystemColors(const SavedSystemColors&) = delete;
  SavedSystemColors& operator=(const SavedSystemColors&) = delete;

 private:
  COLORREF m_values[kThemeColorCount];
};

struct Row {
  const char* category;
  const ColorEntry* entry;
};

// Every row of a scheme in the SDK's two tables.
std::vector<Row> RowsOf(const char* scheme) {
  std::vector<Row> rows;
  for (const SchemeTable* table : {&OvSchemePreload, &OvSchemeOnDemand}) {
    for (int s = 0; s < table->count; ++s) {
      if (std::strcmp(table->rows[s].name, scheme) != 0) {
        continue;
      }
      for (int c = 0; c < table->rows[s].count; ++c) {
        const CategoryColors& category = table->rows[s].rows[c];
        for (int r = 0; r < category.count; ++r) {
          rows.push_back(Row{category.name, &category.rows[r]});
        }
      }
    }
  }
  return rows;
}

std::string Describe(const char* scheme, const Row& row) {
  return std::string(scheme) + " " + row.category + " " +
         std::to_string(static_cast<int>(row.entry->index));
}

// The colour a row answers through the table, or 0xFFFFFFFF for none.
COLORREF Answer(IColorTable* table, const Row& row) {
  std::wstring wide(row.category, row.category + std::strlen(row.category));
  BSTR category = SysAllocString(wide.c_str());
  COLORREF color = 0xFFFFFFFF;
  if (category == nullptr || table->GetColor(category, row.entry->index, &color) != 1) {
    color = 0xFFFFFFFF;
  }
  SysFreeString(category);
  return color;
}

IColorTable* TableIn(IClassFactory* factory, const char* scheme) {
  IColorTable* table = nullptr;
  if (FAILED(factory->CreateInstance(nullptr, IID_PPV_ARGS(&table))) || table == nullptr) {
    Fail("the class factory made no colour table");
    return nullptr;
  }
  table->SetSchemeNameTable(&OvSchemeNames);
  table->SetPreloadTable(&OvSchemePreload);
  table->SetOnDemandTable(&OvSchemeOnDemand);
  if (table->Initialize() != 1 || table->SetScheme(scheme) != 1) {
    Fail(std::string("the scheme ") + scheme + " did not load");
  }
  return table;
}

// Every HighContrast row answers the system colour it names as the system
// has it now; every Dark row answers what it answered before.
void CheckAnswers(IColorTable* highContrast, IColorTable* dark,
                  const std::vector<COLORREF>& darkBefore, const char* when) {
  for (const Row& row : RowsOf(OV_SCHEME_HIGH_CONTRAST)) {
    const COLORREF want = GetSysColor(static_cast<int>(row.entry->param.value));
    const COLORREF got = Answer(highContrast, row);
    if (got != want) {
      char text[96];
      std::snprintf(text, sizeof text, " answered 0x%08lX %s, not 0x%08lX",
                    static_cast<unsigned long>(got), when, static_cast<unsigned long>(want));
      Fail(Describe(OV_SCHEME_HIGH_CONTRAST, row) + text);
    }
  }
  const std::vector<Row> darkRows = RowsOf(OV_SCHEME_DARK);
  for (size_t i = 0; i < darkRows.size(); ++i) {
    if (Answer(dark, darkRows[i]) != darkBefore[i]) {
      Fail(Describe(OV_SCHEME_DARK, darkRows[i]) + " moved " + when);
    }
  }
}

void InstallTheme(const COLORREF* values, const char* name) {
  if (SetSysColors(kThemeColorCount, kThemeColors, values) == 0) {
    Fail(std::string("SetSysColors refused the ") + name + " theme");
  }
  for (int i = 0; i < kThemeColorCount; ++i) {
    if (GetSysColor(kThemeColors[i]) != values[i]) {
      Fail(std::string("GetSysColor does not show the ") + name + " theme");
      return;
    }
  }
}

int Follow() {
  HMODULE library = LoadLibraryW(L"OVConnector.dll");
  const GetClassObjectFn getClassObject =
      library == nullptr ? nullptr
                         : reinterpret_cast<GetClassObjectFn>(reinterpret_cast<void*>(
                               GetProcAddress(library, "DllGetClassObject")));
  IClassFactory* factory = nullptr;
  if (getClassObject == nullptr ||
      FAILED(getClassObject(CLSID_OVConnector, IID_PPV_ARGS(&factory)))) {
    Fail("OVConnector.dll beside the host gave no class factory");
    return 1;
  }
  IColorTable* highContrast = TableIn(factory, OV_SCHEME_HIGH_CONTRAST);
  IColorTable* dark = TableIn(factory, OV_SCHEME_DARK);
  if (highContrast != nullptr && dark != nullptr) {
    std::vector<COLORREF> darkBefore;
    for (const Row& row : RowsOf(OV_SCHEME_DARK)) {
      darkBefore.push_back(Answer(dark, row));
    }
    {
      const SavedSystemColors saved;
      CheckAnswers(highContrast, dark, darkBefore, "under Wine's colours");
      InstallTheme(kBlackTheme, "black");
      CheckAnswers(highContrast, dark, darkBefore, "in the black theme");
      InstallTheme(kWhiteTheme, "white");
      CheckAnswers(highContrast, dark, darkBefore, "in the white theme");
    }
    CheckAnswers(highContrast, dark, darkBefore, "once the colours were put back");
    std::printf("%zu HighContrast rows followed two themes, %zu Dark rows stayed\n",
                RowsOf(OV_SCHEME_HIGH_CONTRAST).size(), darkBefore.size());
  }
  if (highContrast != nullptr) {
    highContrast->Release();
  }
  if (dark != nullptr) {
    dark->Release();
  }
  factory->Release();
  return g_failures == 0 ? 0 : 1;
}

int Colors() {
  for (int i = 0; i < kThemeColorCount; ++i) {
    std::printf("%d 0x%08lX\n", kThemeColors[i],
                static_cast<unsigned long>(GetSysColor(kThemeColors[i])));
  }
  return 0;
}

int Reader() {
  std::printf("highContrast %d appsUseLightTheme %d scheme %s\n", OvHighContrastOn(),
              OvAppsUseLightTheme(), OvSystemScheme());
  return 0;
}

int Broadcast() {
  DWORD_PTR result = 0;
  const LRESULT sent = SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                                           reinterpret_cast<LPARAM>(L"ImmersiveColorSet"),
                                           SMTO_ABORTIFHUNG, 5000, &result);
  if (sent == 0) {
    Fail("the broadcast was not sent (error " + std::to_string(GetLastError()) + ")");
    return 1;
  }
  return 0;
}

int Close() {
  HWND window = FindWindowW(L"OVConnectorSchemeWindow", nullptr);
  if (window == nullptr) {
    Fail("no sample window to close");
    return 1;
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string task = argc == 2 ? argv[1] : "";
  if (task == "follow") {
    return Follow();
  }
  if (task == "colors") {
    return Colors();
  }
  if (task == "reader") {
    return Reader();
  }
  if (task == "broadcast") {
    return Broadcast();
  }
  if (task == "close") {
    return Close();
  }
  std::fprintf(stderr, "usage: scheme_host follow|colors|reader|broadcast|close\n");
  return 2;
}
