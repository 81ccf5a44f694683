// The whole road of a colour query, driven as a host drives it with nothing
// but the interface declarations: the registered class created through the
// COM runtime, the master connected, the UI connector and its colour table
// taken, colours read, everything released, and the DLL free to unload.
#include <windows.h>

#include <gtest/gtest.h>

#include "connector/base/guids.h"
#include "ovconnector/ovconnector.h"
#include "registered_dll.h"

namespace {

using ConnectionRoadTest = RegisteredDllTest;

// The colour of an index in a category, or 0xDEADBEEF when GetColor answers 0.
COLORREF ColorOf(IColorTable* table, const wchar_t* category, int index) {
  BSTR name = SysAllocString(category);
  COLORREF color = 0xDEADBEEF;
  const int found = table->GetColor(name, static_cast<NCAColorIndex>(index), &color);
  SysFreeString(name);
  EXPECT_EQ(found == 1, color != 0xDEADBEEF) << "answer " << found;
  return color;
}

TEST_F(ConnectionRoadTest, FromCoCreateInstanceToGetColorAndBackToUnload) {
  void* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IMasterUIConnector,
                             &object),
            S_OK);
  IMasterUIConnector* master = static_cast<IMasterUIConnector*>(object);
  ASSERT_NE(master, nullptr);
  void* same = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IMasterUIConnector, &same),
            S_OK);
  EXPECT_EQ(same, object) << "one master per process";
  static_cast<IMasterUIConnector*>(same)->Release();

  ASSERT_EQ(master->Connect(), 1);
  EXPECT_EQ(master->IsConnected(), 1);
  IUIConnector* connector = nullptr;
  ASSERT_EQ(master->GetUIConnector(&connector), 1);
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->GetMaster(), master);
  EXPECT_EQ(reinterpret_cast<HMODULE>(connector->GetInstanceHandle()),
            GetModuleHandleW(L"OVConnector.dll"))
      << "the UI connector reports the DLL's own module";

  void* tableObject = nullptr;
  ASSERT_EQ(connector->QueryInterface(IID_IColorTable, &tableObject), S_OK);
  IColorTable* table = static_cast<IColorTable*>(tableObject);
  ASSERT_NE(table, nullptr) << "the UI connector could not create its colour table";
  EXPECT_STREQ(table->GetScheme(), "Normal") << "the property object's scheme";
  EXPECT_EQ(ColorOf(table, L"Dialog", 104), 0x00FFDEA1u);
  EXPECT_EQ(ColorOf(table, L"List", 114), 0x00656A9Cu);
  EXPECT_EQ(ColorOf(table, L"Dialog", 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorOf(table, L"Dialog", 2), 0xDEADBEEFu);

  void* property = nullptr;
  ASSERT_EQ(master->QueryInterface(IID_IAppUIProperty, &property), S_OK);
  ASSERT_NE(property, nullptr);
  EXPECT_STREQ(static_cast<IAppUIProperty*>(property)->GetColorSchemeName(), "Normal");
  static_cast<IAppUIProperty*>(property)->Release();

  EXPECT_EQ(LoadedDllCanUnloadNow(), S_FALSE);
  EXPECT_EQ(table->Release(), 1u) << "the UI connector keeps its own reference";
  EXPECT_EQ(connector->Release(), 1u) << "the master keeps its own reference";
  EXPECT_EQ(master->Disconnect(), 1);
  EXPECT_EQ(master->IsConnected(), 0);
  EXPECT_EQ(master->Release(), 0u);
  EXPECT_EQ(LoadedDllCanUnloadNow(), S_OK) << "an object, factory or lock was left behind";
}

}  // namespace
