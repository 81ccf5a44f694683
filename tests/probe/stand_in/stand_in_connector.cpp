// A stand-in connector library for ovprobe's tests: it serves the connector
// class through the same four host interfaces, with a few colours of its own,
// and can be told to misbehave in the ways a host must survive. The fault is
// read from the environment variable STAND_IN_FAULT:
//   null-table   the UI connector answers S_OK for IColorTable with a null pointer
//   no-connect   the master's Connect answers 0
//   leak         the colour table keeps one reference too many, so the
//                library never reaches an unloadable state
// Like the real library, the master reaches its UI connector through
// CoCreateInstance, so a probe of this file exercises the class-table path.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "connector/base/guids.h"
#include "connector/color/category_cache.h"
#include "ovconnector/ovconnector.h"

namespace {

// Only Counted's constructor and destructor change this, so it counts objects and not references.
// A single object that is never deleted keeps DllCanUnloadNow at S_FALSE.
LONG g_liveObjects = 0;  // objects and factories alive, for DllCanUnloadNow

// The whole value is compared, so only one fault can be active at a time. The variable is read
// again at each call, and when it is unset every fault is off.
bool Fault(const char* name) {
  const char* fault = std::getenv("STAND_IN_FAULT");
  return fault != nullptr && std::strcmp(fault, name) == 0;
}

// Reference counting shared by every stand-in object.
template <class Interface>
class Counted : public Interface {
 public:
  Counted() { InterlockedIncrement(&g_liveObjects); }
  // The destructor must be virtual because Release deletes through this base class. Without that,
  // the derived destructors would not run and the objects they hold would never be released.
  virtual ~Counted() { InterlockedDecrement(&g_liveObjects); }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is copied to a local because the member no longer exists once the object has
    // deleted itself.
    const LONG count = --m_count;
    if (count == 0) {
      delete this;
    }
    return static_cast<ULONG>(count);
  }

 protected:
  // Serves IUnknown and the one interface the object implements, and adds the caller's reference.
  // The out pointer is cleared first, so a refusal leaves null behind.
  HRESULT Answer(REFIID riid, REFIID own, void** out) {
    *out = nullptr;
    if (!SameGuid(riid, IID_IUnknown) && !SameGuid(riid, own)) {
      return E_NOINTERFACE;
    }
    *out = this;
    AddRef();
    return S_OK;
  }

 private:
  // A new object starts without a reference. Whoever creates it must call AddRef before anything
  // that may call Release, as the factory and the UI connector do.
  LONG m_count = 0;
};

struct Colour {
  const wchar_t* category;
  int index;
  COLORREF color;
};
// Red, green and blue each alone, so that a swapped byte order shows.
const Colour kColours[] = {
    {L"Dialog", 1, 0x000000FF},  {L"Dialog", 2, 0x0000FF00},   {L"Dialog", 3, 0x00FF0000},
    {L"Dialog", 64, 0x00123456}, {L"Dialog", 128, 0x00FFFFFF}, {L"List", 5, 0x00000000},
    {L"List", 6, 0x0080C0E0},
};
// "標準" and "夜" in Shift-JIS.
const char kStandard[] = "\x95\x57\x8F\x80";
const char kNight[] = "\x96\xE9";

class StandInColorTable : public Counted<IColorTable> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    return Answer(riid, IID_IColorTable, out);
  }
  int STDMETHODCALLTYPE Initialize() override { return 1; }
  // Answers 1 and writes the colour, or answers 0 and leaves *color untouched. The caller has to
  // look at the answer and not the value: List 5 answers 1 with 0x00000000, which is real black,
  // while Dialog 4 answers 0.
  int STDMETHODCALLTYPE GetColor(BSTR category, NCAColorIndex index, COLORREF* color) override {
    // Only Normal has colours. Night is a valid scheme, yet every lookup under it answers 0, as it
    // does after an unknown name.
    if (std::strcmp(m_scheme, "Normal") != 0) {
      return 0;
    }
    for (const Colour& colour : kColours) {
      // A null BSTR is a legal way to pass an empty string, but wcscmp cannot take it, so it is
      // checked first.
      if (category != nullptr && std::wcscmp(category, colour.category) == 0 &&
          index == colour.index) {
        *color = colour.color;
        return 1;
      }
    }
    return 0;
  }
  int STDMETHODCALLTYPE GetSchemeCount() override { return 2; }
  const char* STDMETHODCALLTYPE GetSchemeDisplayName(int index) override {
    return index == 0 ? kStandard : index == 1 ? kNight : nullptr;
  }
  const char* STDMETHODCALLTYPE GetSchemeName(int index) override {
    return index == 0 ? "Normal" : index == 1 ? "Night" : nullptr;
  }
  int STDMETHODCALLTYPE GetSchemeIndex(const char* name) override {
    return name != nullptr && std::strcmp(name, "Normal") == 0  ? 0
           : name != nullptr && std::strcmp(name, "Night") == 0 ? 1
                                                                : -1;
  }
  const char* STDMETHODCALLTYPE GetDefaultScheme() override { return "Normal"; }
  // An unknown or null name answers 0 but still changes the state: GetScheme then returns
  // "unknown" and GetColor finds nothing until a known scheme is set. The caller's string is not
  // kept.
  int STDMETHODCALLTYPE SetScheme(const char* name) override {
    const int index = GetSchemeIndex(name);
    m_scheme = index == 0 ? "Normal" : index == 1 ? "Night" : "unknown";
    return index >= 0 ? 1 : 0;
  }
  const char* STDMETHODCALLTYPE GetScheme() override { return m_scheme; }
  int STDMETHODCALLTYPE TrimCache(unsigned int) override { return 0; }
  unsigned int STDMETHODCALLTYPE GetCacheLimit() override { return CategoryCache::kLimit; }
  // This and the three setters below ignore what they are given, so the two built-in schemes and
  // the default stay as they are.
  void STDMETHODCALLTYPE SetDefaultScheme(const char*) override {}
  void STDMETHODCALLTYPE SetSchemeNameTable(const SchemeNameTable*) override {}
  void STDMETHODCALLTYPE SetPreloadTable(const SchemeTable*) override {}
  void STDMETHODCALLTYPE SetOnDemandTable(const SchemeTable*) override {}

 private:
  // Points at a string literal at all times, so it is never null, needs no freeing, and stays
  // valid for callers of GetScheme after a scheme change.
  const char* m_scheme = "Normal";
};

class StandInUIConnector : public Counted<IUIConnector> {
 public:
  ~StandInUIConnector() override {
    if (m_table != nullptr) {
      m_table->Release();
    }
  }
  // The colour table is a separate object, not another face of this one. It is made at the first
  // query and handed out again at later ones, so a scheme set through one pointer is seen through
  // the next. The table itself answers only for IUnknown and IColorTable, so it offers no way back
  // to the connector.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!SameGuid(riid, IID_IColorTable)) {
      return Answer(riid, IID_IUIConnector, out);
    }
    *out = nullptr;
    // Success with a null pointer: a host that checks only the HRESULT would go on to call through
    // null.
    if (Fault("null-table")) {
      return S_OK;
    }
    if (m_table == nullptr) {
      m_table = new StandInColorTable;
      m_table->AddRef();
      // Normally the table holds two references after the first query, the connector's and the
      // caller's. The fault adds a third that nobody releases, so the count stops at 1 and the
      // table is never deleted.
      if (Fault("leak")) {
        m_table->AddRef();
      }
    }
    m_table->AddRef();
    *out = m_table;
    return S_OK;
  }
  // The master owns a reference to this connector, so counting one back would form a cycle in
  // which neither object is ever deleted.
  int STDMETHODCALLTYPE SetMaster(IMasterUIConnector* master) override {
    m_master = master;
    return 1;
  }
  int STDMETHODCALLTYPE ReleaseColorTable() override { return 1; }
  IMasterUIConnector* STDMETHODCALLTYPE GetMaster() override { return m_master; }
  int STDMETHODCALLTYPE GetClassID(GUID* out) override {
    *out = CLSID_OVConnector;
    return 1;
  }
  HINSTANCE STDMETHODCALLTYPE GetInstanceHandle() override { return nullptr; }
  // The Reserved methods give fixed answers and touch no state. Reserved16 alone answers 1 here.
  int STDMETHODCALLTYPE Reserved09(int) override { return 0; }
  int STDMETHODCALLTYPE Reserved10(int) override { return 0; }
  int STDMETHODCALLTYPE Reserved11(int) override { return 0; }
  int STDMETHODCALLTYPE Reserved12(int) override { return 0; }
  int STDMETHODCALLTYPE Reserved13(int, int) override { return 0; }
  int STDMETHODCALLTYPE Reserved14(int, int, int, int) override { return 0; }
  int STDMETHODCALLTYPE Reserved15(int, int) override { return 0; }
  int STDMETHODCALLTYPE Reserved16() override { return 1; }
  int STDMETHODCALLTYPE Reserved17() override { return 0; }
  int STDMETHODCALLTYPE Reserved18() override { return 0; }
  int STDMETHODCALLTYPE Reserved19(int) override { return 0; }
  int STDMETHODCALLTYPE Reserved20() override { return 0; }
  int STDMETHODCALLTYPE Reserved21(int) override { return 0; }
  int STDMETHODCALLTYPE Reserved22(int, int) override { return 0; }
  int STDMETHODCALLTYPE Reserved23(int) override { return 0; }
  int STDMETHODCALLTYPE Reserved24(int, int, int) override { return 0; }
  int STDMETHODCALLTYPE Reserved25(int, int) override { return 0; }

 private:
  IMasterUIConnector* m_master = nullptr;  // not counted
  StandInColorTable* m_table = nullptr;    // counted: one reference, owned
};

class StandInMaster : public Counted<IMasterUIConnector> {
 public:
  ~StandInMaster() override { Disconnect(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    return Answer(riid, IID_IMasterUIConnector, out);
  }
  int STDMETHODCALLTYPE Reserved04() override { return 1; }
  // The member is cleared before Release, so a call that comes back in during the release finds
  // the master disconnected and cannot release the same reference twice. It answers 1 even when
  // nothing was connected.
  int STDMETHODCALLTYPE Disconnect() override {
    if (m_uiConnector != nullptr) {
      IUIConnector* held = m_uiConnector;
      m_uiConnector = nullptr;
      held->Release();
    }
    return 1;
  }
  // A second Connect drops the old connector and creates a new one, whose table starts again at
  // Normal. The fault is tested first, so it leaves an existing connection as it was.
  int STDMETHODCALLTYPE Connect() override {
    if (Fault("no-connect")) {
      return 0;
    }
    Disconnect();
    // This needs COM initialised on the calling thread and the class known to COM. On failure
    // CoCreateInstance sets the pointer to null, so IsConnected answers 0 afterwards.
    if (FAILED(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IUIConnector,
                                reinterpret_cast<void**>(&m_uiConnector)))) {
      return 0;
    }
    return m_uiConnector->SetMaster(this);
  }
  int STDMETHODCALLTYPE Reserved07(int) override { return 1; }
  int STDMETHODCALLTYPE IsConnected() override { return m_uiConnector != nullptr ? 1 : 0; }
  int STDMETHODCALLTYPE GetUIConnector09(int, IUIConnector** out) override {
    return GetUIConnector(out);
  }
  int STDMETHODCALLTYPE Reserved10(int) override { return 0; }
  // On 1 the caller receives a reference of its own and must release it. Without a connection the
  // answer is 0 and *out is not written, so callers should start from a null pointer. The numbered
  // variants ignore their int and come here.
  int STDMETHODCALLTYPE GetUIConnector(IUIConnector** out) override {
    if (m_uiConnector == nullptr) {
      return 0;
    }
    m_uiConnector->AddRef();
    *out = m_uiConnector;
    return 1;
  }
  int STDMETHODCALLTYPE GetUIConnector12(int, IUIConnector** out) override {
    return GetUIConnector(out);
  }
  int STDMETHODCALLTYPE Reserved13() override { return 1; }
  int STDMETHODCALLTYPE CheckConnected() override { return IsConnected(); }
  int STDMETHODCALLTYPE GetUIConnector15(int, IUIConnector** out) override {
    return GetUIConnector(out);
  }
  void STDMETHODCALLTYPE Reserved16(int) override {}
  int STDMETHODCALLTYPE Reserved17() override { return 0; }

 private:
  IUIConnector* m_uiConnector = nullptr;  // counted: one reference, owned
};

class StandInFactory : public Counted<IClassFactory> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    return Answer(riid, IID_IClassFactory, out);
  }
  // The three host interfaces each get a fresh object, and any other, IUnknown included, is
  // refused before anything is created. A table made here directly belongs to no connector, so the
  // null-table and leak faults do not affect it.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
    *out = nullptr;
    if (outer != nullptr) {
      return CLASS_E_NOAGGREGATION;
    }
    IUnknown* object = nullptr;
    if (SameGuid(riid, IID_IMasterUIConnector)) {
      object = static_cast<IMasterUIConnector*>(new StandInMaster);
    } else if (SameGuid(riid, IID_IUIConnector)) {
      object = static_cast<IUIConnector*>(new StandInUIConnector);
    } else if (SameGuid(riid, IID_IColorTable)) {
      object = static_cast<IColorTable*>(new StandInColorTable);
    } else {
      return E_NOINTERFACE;
    }
    // A temporary reference protects the object during the query. The count goes 0, 1, 2 and back
    // to 1, which is the caller's. If the query failed, the Release would delete the object
    // instead of leaving it behind.
    object->AddRef();
    const HRESULT hr = object->QueryInterface(riid, out);
    object->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

}  // namespace

// Each call makes a new factory, with the same temporary reference as in CreateInstance. Asked for
// an interface the factory lacks, it returns the error, leaves *ppv null, and the final Release
// deletes the factory.
STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  *ppv = nullptr;
  if (!SameGuid(rclsid, CLSID_OVConnector)) {
    return CLASS_E_CLASSNOTAVAILABLE;
  }
  StandInFactory* factory = new StandInFactory;
  factory->AddRef();
  const HRESULT hr = factory->QueryInterface(riid, ppv);
  factory->Release();
  return hr;
}

// A host has to release its factory as well as the objects before this answers S_OK.
STDAPI DllCanUnloadNow() {
  return g_liveObjects == 0 ? S_OK : S_FALSE;
}
