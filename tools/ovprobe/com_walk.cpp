#include "tools/ovprobe/com_walk.h"

#include <windows.h>

#include <cstdio>
#include <new>

#include "connector/base/guids.h"
#include "connector/com/handles.h"
#include "connector/com/owned_ref.h"
#include "ovconnector/ovconnector.h"
#include "tools/export_of.h"
#include "tools/ovprobe/load_failure.h"
#include "tools/ovprobe/sdk_schemes.h"
#include "tools/ovprobe/server_files.h"
#include "tools/ovprobe/text_conversion.h"

namespace {

typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);
typedef HRESULT(STDAPICALLTYPE* CanUnloadNowFn)();

std::string HResultText(HRESULT hr) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

std::string Quoted(const std::wstring& text) {
  return "\"" + WideToUtf8(text) + "\"";
}

std::string ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return length > 0 && length < MAX_PATH ? WideToUtf8(path) : std::string("an unknown file");
}

// The library's factory put in the process's class table, so that the
// library's own CoCreateInstance calls for its siblings reach this very file
// without a registration; the cookie names the entry, revoked at the end.
// The runtime hands out no cookie 0.
void RevokeClassObject(DWORD cookie) noexcept {
  CoRevokeClassObject(cookie);
}
using ClassTableEntry = UniqueHandle<DWORD, RevokeClassObject, 0>;

// A BSTR for the length of the queries of one category.
UniqueBstr CategoryName(const std::wstring& text) {
  UniqueBstr name = UniqueBstr::Adopt(SysAllocString(text.c_str()));
  if (!name) {
    throw std::bad_alloc();
  }
  return name;
}

// Why a registered class could not be created when the runtime's answer does
// not say (Wine answers E_ACCESSDENIED for a registered file that is gone):
// the registered file is loaded here, and an error is recorded when it does
// not load. False when the file loads, so that the runtime's answer stands.
bool ReportUnloadableServer(ProbeReport& report) {
  const std::wstring file = RegisteredServerFile();
  if (file.empty()) {
    return false;
  }
  const UniqueHModule library = UniqueHModule::Adopt(LoadLibraryW(file.c_str()));
  if (library) {
    return false;
  }
  const DWORD error = GetLastError();
  report.Fail(kExitLibraryNotLoaded,
              LoadFailureSentence(
                  file, "registered for the connector class " + ConnectorClassText(), error));
  return true;
}

// The master through the COM runtime, as the registration describes it.
bool CreateRegisteredMaster(OwnedRef<IMasterUIConnector>& master, ProbeReport& report) {
  const HRESULT hr = CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IMasterUIConnector, master.PutVoid());
  const std::string otherBitnessOnly = hr == REGDB_E_CLASSNOTREG ? OtherBitnessOnlyText() : "";
  if (!otherBitnessOnly.empty()) {
    report.Fail(kExitNotRegistered, otherBitnessOnly);
    return false;
  }
  if (hr == REGDB_E_CLASSNOTREG) {
    report.Fail(kExitNotRegistered,
                "The connector class " + ConnectorClassText() +
                    " is not registered on this machine; try a library file with --dll "
                    "PATH, or register it with: " +
                    RegisterCommand());
    return false;
  }
  if (FAILED(hr) && ReportUnloadableServer(report)) {
    return false;
  }
  if (FAILED(hr) || !master) {
    report.Fail(kExitConnectionFailed,
                "The connector class did not hand out its master UI connector (CoCreateInstance "
                "answered " +
                    HResultText(hr) + ").");
    return false;
  }
  report.source = "the registered class " + ConnectorClassText() + " in " +
                  WideToUtf8(RegisteredServerFile());
  return true;
}

// The master from a library file, through its own class factory.
// The library is loaded by path (--dll) and freed when the walk ends, after
// every object that came from it is gone.
bool CreateMasterFromFile(const std::wstring& path, UniqueHModule& library,
                          OwnedRef<IClassFactory>& factory, ClassTableEntry& entry,
                          OwnedRef<IMasterUIConnector>& master, ProbeReport& report) {
  library = UniqueHModule::Adopt(LoadLibraryW(path.c_str()));
  if (!library) {
    const DWORD error = GetLastError();
    report.Fail(kExitLibraryNotLoaded, LoadFailureSentence(path, "", error));
    return false;
  }
  const GetClassObjectFn getClassObject = ExportOf<GetClassObjectFn>(library.Get(),
                                                                     "DllGetClassObject");
  if (getClassObject == nullptr) {
    report.Fail(kExitLibraryNotLoaded,
                "The library " + Quoted(path) +
                    " has no DllGetClassObject export, so it is not a COM server.");
    return false;
  }
  HRESULT hr = getClassObject(CLSID_OVConnector, IID_IClassFactory, factory.PutVoid());
  if (FAILED(hr) || !factory) {
    report.Fail(kExitLibraryNotLoaded,
                "The library " + Quoted(path) +
                    " does not serve the connector class (DllGetClassObject answered " +
                    HResultText(hr) + ").");
    return false;
  }
  hr = CoRegisterClassObject(CLSID_OVConnector, factory.Get(), CLSCTX_INPROC_SERVER,
                             REGCLS_MULTIPLEUSE, entry.Put());
  if (FAILED(hr)) {
    // A refused registration hands out no cookie to revoke.
    static_cast<void>(entry.Detach());
    report.Fail(kExitConnectionFailed,
                "The library's class factory could not be offered to its own objects "
                "(CoRegisterClassObject answered " +
                    HResultText(hr) + ").");
    return false;
  }
  hr = factory->CreateInstance(nullptr, IID_IMasterUIConnector, master.PutVoid());
  if (FAILED(hr) || !master) {
    report.Fail(
        kExitConnectionFailed,
        "The library's class factory did not hand out the master UI connector (CreateInstance "
        "answered " +
            HResultText(hr) + ").");
    return false;
  }
  report.source = "the library " + ModulePath(library.Get());
  return true;
}

void ReadSchemes(IColorTable* table, ProbeReport& report) {
  const int count = table->GetSchemeCount();
  for (int i = 0; i < count; ++i) {
    report.schemes.push_back(SchemeRow{ShiftJisToUtf8(table->GetSchemeName(i)),
                                       ShiftJisToUtf8(table->GetSchemeDisplayName(i))});
  }
  report.defaultScheme = ShiftJisToUtf8(table->GetDefaultScheme());
}

// The schemes the table lists, as a reader names them: "A", "A and B",
// "A, B and C".
std::string ListedSchemes(const ProbeReport& report) {
  std::string names;
  for (std::size_t i = 0; i < report.schemes.size(); ++i) {
    const bool last = i + 1 == report.schemes.size();
    names += (i == 0 ? "" : last ? " and " : ", ") + report.schemes[i].name;
  }
  return names;
}

bool ApplyScheme(IColorTable* table, const std::wstring& scheme, ProbeReport& report) {
  const std::string name = WideToShiftJis(scheme);
  if (table->SetScheme(name.c_str()) != 0) {
    return true;
  }
  report.schemeApplied = false;
  if (table->GetSchemeIndex(name.c_str()) == -1) {
    const std::string listed = ListedSchemes(report);
    report.schemeRefusal = "the colour table has no scheme named " + Quoted(scheme) +
                           (listed.empty() ? ", and lists none" : "; its schemes are " + listed);
  } else {
    report.schemeRefusal = "the colour table could not load the scheme " + Quoted(scheme);
  }
  std::string sentence = report.schemeRefusal + ".";
  sentence[0] = 'T';
  report.Fail(kExitUnknownScheme, sentence);
  return false;
}

CategoryReport QueryCategory(IColorTable* table, const std::wstring& category) {
  const UniqueBstr name = CategoryName(category);
  CategoryReport answers{WideToUtf8(category), {}};
  for (int index = 1; index <= kHighestColorIndex; ++index) {
    COLORREF color = 0;
    if (table->GetColor(name.Get(), static_cast<NCAColorIndex>(index), &color) != 0) {
      answers.colors.push_back(ColorRow{index, color});
    }
  }
  return answers;
}

void QueryCategories(IColorTable* table, const ProbeOptions& options, ProbeReport& report) {
  for (const std::wstring& category : options.categories) {
    const CategoryReport answers = QueryCategory(table, category);
    if (answers.colors.empty()) {
      report.Fail(kExitNoColours, "The category " + Quoted(category) +
                                      " has no colours in the scheme \"" + report.currentScheme +
                                      "\".");
    }
    report.categories.push_back(answers);
  }
}

// The swatch page's columns: the SDK's schemes installed in the table and
// each one's categories asked for. A row that the SDK's tables make a system
// colour, answering that colour's present value, is marked live.
void ReadPageSchemes(IColorTable* table, const ProbeOptions& options, ProbeReport& report) {
  InstallSdkSchemes(table);
  const std::vector<std::string> names = SdkSchemeNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    SchemePage page;
    page.name = names[i];
    page.displayName = ShiftJisToUtf8(table->GetSchemeDisplayName(static_cast<int>(i)));
    page.loaded = table->SetScheme(names[i].c_str()) == 1;
    for (const std::wstring& category : options.categories) {
      if (!page.loaded) {
        break;
      }
      CategoryReport answers = QueryCategory(table, category);
      for (ColorRow& row : answers.colors) {
        const int system = SdkSystemColorOf(page.name, answers.name, row.index);
        if (system >= 0 && row.color == GetSysColor(system)) {
          row.systemColor = system;
        }
      }
      page.categories.push_back(answers);
    }
    report.pageSchemes.push_back(page);
  }
}

// Connect, the UI connector, its colour table and the queries; every
// reference taken here is released here, the table first.
void WalkFromMaster(IMasterUIConnector* master, const ProbeOptions& options, ProbeReport& report) {
  if (master->Connect() == 0) {
    report.Fail(kExitConnectionFailed,
                "The master UI connector did not connect (Connect answered 0).");
    return;
  }
  OwnedRef<IUIConnector> uiConnector;
  if (master->GetUIConnector(uiConnector.Put()) == 0 || !uiConnector) {
    report.Fail(kExitConnectionFailed,
                "The connected master UI connector handed out no UI connector.");
    return;
  }
  OwnedRef<IColorTable> table;
  const HRESULT hr = uiConnector->QueryInterface(IID_IColorTable, table.PutVoid());
  if (FAILED(hr)) {
    report.Fail(kExitConnectionFailed,
                "The UI connector refused its colour table (QueryInterface answered " +
                    HResultText(hr) + ").");
    return;
  }
  // S_OK with a null pointer is how the UI connector says that it could not
  // create the table.
  if (!table) {
    report.Fail(kExitConnectionFailed,
                "The UI connector answered S_OK but handed out no colour table.");
    return;
  }
  report.reachedTable = true;
  // A scheme that only the SDK's tables hold is answered from them, as a
  // host that installed them would be.
  if (NeedsSdkSchemes(WideToShiftJis(options.scheme))) {
    InstallSdkSchemes(table.Get());
  }
  ReadSchemes(table.Get(), report);
  const bool schemeOk = options.scheme.empty() || ApplyScheme(table.Get(), options.scheme, report);
  report.currentScheme = ShiftJisToUtf8(table->GetScheme());
  if (schemeOk) {
    QueryCategories(table.Get(), options, report);
  }
  if (schemeOk && !options.htmlPath.empty()) {
    ReadPageSchemes(table.Get(), options, report);
  }
  table.Reset();
  uiConnector.Reset();
}

// Asks the library, once everything is released, whether it may be unloaded:
// anything but S_OK means an object or lock of it is still alive.
void CheckUnload(HMODULE server, ProbeReport& report) {
  if (server == nullptr) {
    return;
  }
  const CanUnloadNowFn canUnloadNow = ExportOf<CanUnloadNowFn>(server, "DllCanUnloadNow");
  if (canUnloadNow == nullptr) {
    report.Fail(
        kExitObjectsLeftAlive,
        "The library has no DllCanUnloadNow export, so it cannot say when it may be unloaded.");
    return;
  }
  const HRESULT hr = canUnloadNow();
  if (hr != S_OK) {
    report.Fail(kExitObjectsLeftAlive,
                "The library still counts live objects after every reference was released "
                "(DllCanUnloadNow answered " +
                    HResultText(hr) + ").");
  }
}

}  // namespace

ProbeReport WalkColorTable(const ProbeOptions& options) {
  ProbeReport report;
  // Declaration order is release order, backwards: the objects go first, then
  // the class table entry and the factory, then the library, then COM.
  // The connector's objects live in a single-threaded apartment, as their
  // Apartment registration asks.
  const HRESULT initialized = CoInitialize(nullptr);
  const ApartmentScope apartment = ApartmentScope::Adopt(SUCCEEDED(initialized));
  if (!apartment) {
    report.Fail(kExitConnectionFailed, "COM could not be initialised (CoInitialize answered " +
                                           HResultText(initialized) + ").");
    return report;
  }
  UniqueHModule library;
  OwnedRef<IClassFactory> factory;
  ClassTableEntry classEntry;
  OwnedRef<IMasterUIConnector> master;

  const bool fromFile = !options.dllPath.empty();
  const bool created = fromFile ? CreateMasterFromFile(options.dllPath, library, factory,
                                                       classEntry, master, report)
                                : CreateRegisteredMaster(master, report);
  // The registered file is loaded by now, so its handle is found by its path.
  HMODULE server = fromFile ? library.Get() : GetModuleHandleW(RegisteredServerFile().c_str());
  if (created) {
    WalkFromMaster(master.Get(), options, report);
    master->Disconnect();
  }
  master.Reset();
  classEntry.Reset();
  factory.Reset();
  if (created) {
    CheckUnload(server, report);
  }
  return report;
}
