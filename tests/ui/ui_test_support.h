// Shared set-up of the UI object tests: the connector class reachable through
// the COM runtime (so the objects can create their siblings), objects made
// the way a host makes them, and stand-ins for a master and its application
// UI property object that record what the UI connector asks of them.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "connector/base/guids.h"
#include "connector/module/exports.h"
#include "ovconnector/ovconnector.h"
#include "tests/support/com_test_support.h"
#include "tests/support/in_proc_server.h"
#include "tests/support/module_lock_test.h"

class UiObjectTest : public ModuleTest {
 protected:
  // A new reference to the object the class factory hands out for iid.
  template <class Interface>
  Interface* Create(REFIID iid) {
    IClassFactory* factory = nullptr;
    EXPECT_EQ(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory)),
              S_OK);
    void* object = Poison();
    EXPECT_EQ(factory->CreateInstance(nullptr, iid, &object), S_OK);
    factory->Release();
    return static_cast<Interface*>(object);
  }

  // The colour table the UI connector hands out (null when it gives none),
  // checking on the way that the request itself answers S_OK.
  static IColorTable* ColorTableOf(IUIConnector* connector) {
    void* table = Poison();
    EXPECT_EQ(connector->QueryInterface(IID_IColorTable, &table), S_OK);
    return static_cast<IColorTable*>(table);
  }

  InProcServer m_server;
};

// An application UI property object of the test's own, on the stack: counts
// its references and the scheme name requests, and runs `onNameRequest` just
// before it answers one.
class FakeAppUIProperty : public IAppUIProperty {
 public:
  explicit FakeAppUIProperty(const char* scheme) : m_scheme(scheme) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    *ppv = nullptr;
    if (SameGuid(riid, IID_IUnknown) || SameGuid(riid, IID_IAppUIProperty)) {
      *ppv = static_cast<IAppUIProperty*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--m_refs); }
  int STDMETHODCALLTYPE Reserved04(int) override { return 0; }
  int STDMETHODCALLTYPE Reserved05() override { return 0; }
  int STDMETHODCALLTYPE Reserved06() override { return 0; }
  int STDMETHODCALLTYPE Reserved07() override { return 0; }
  int STDMETHODCALLTYPE Reserved08() override { return 0; }
  int STDMETHODCALLTYPE Reserved09() override { return 0; }
  int STDMETHODCALLTYPE Reserved10() override { return 0; }
  int STDMETHODCALLTYPE Reserved11() override { return 0; }
  int STDMETHODCALLTYPE Reserved12() override { return 0; }
  int STDMETHODCALLTYPE Reserved13() override { return 0; }
  int STDMETHODCALLTYPE Reserved14() override { return 0; }
  int STDMETHODCALLTYPE Reserved15() override { return 0; }
  void STDMETHODCALLTYPE Reserved16() override {}
  int STDMETHODCALLTYPE Reserved17() override { return 0; }
  int STDMETHODCALLTYPE Reserved18() override { return 0; }
  int STDMETHODCALLTYPE Reserved19() override { return 0; }
  int STDMETHODCALLTYPE Reserved20() override { return 0; }
  int STDMETHODCALLTYPE Reserved21() override { return 0; }
  const char* STDMETHODCALLTYPE GetColorSchemeName() override {
    ++m_nameRequests;
    if (m_onNameRequest) {
      m_onNameRequest();
    }
    return m_scheme;
  }
  int STDMETHODCALLTYPE Reserved23() override { return 0; }
  int STDMETHODCALLTYPE Reserved24() override { return 0; }

  const char* m_scheme;
  int m_refs = 0;
  int m_nameRequests = 0;
  std::function<void()> m_onNameRequest;
};

// A master of the test's own, on the stack: answers QueryInterface for
// IAppUIProperty with `property` (null: none), and nothing else of substance.
class FakeMaster : public IMasterUIConnector {
 public:
  explicit FakeMaster(IAppUIProperty* property) : m_property(property) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    *ppv = nullptr;
    ++m_queries;
    if (SameGuid(riid, IID_IAppUIProperty)) {
      if (m_property != nullptr) {
        m_property->AddRef();
      }
      *ppv = m_property;
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--m_refs); }
  int STDMETHODCALLTYPE Reserved04() override { return 0; }
  int STDMETHODCALLTYPE Disconnect() override { return 0; }
  int STDMETHODCALLTYPE Connect() override { return 0; }
  int STDMETHODCALLTYPE Reserved07(int) override { return 0; }
  int STDMETHODCALLTYPE IsConnected() override { return 0; }
  int STDMETHODCALLTYPE GetUIConnector09(int, IUIConnector**) override { return 0; }
  int STDMETHODCALLTYPE Reserved10(int) override { return 0; }
  int STDMETHODCALLTYPE GetUIConnector(IUIConnector**) override { return 0; }
  int STDMETHODCALLTYPE GetUIConnector12(int, IUIConnector**) override { return 0; }
  int STDMETHODCALLTYPE Reserved13() override { return 0; }
  int STDMETHODCALLTYPE CheckConnected() override { return 0; }
  int STDMETHODCALLTYPE GetUIConnector15(int, IUIConnector**) override { return 0; }
  void STDMETHODCALLTYPE Reserved16(int) override {}
  int STDMETHODCALLTYPE Reserved17() override { return 0; }

  IAppUIProperty* m_property;
  int m_refs = 0;
  int m_queries = 0;
};
