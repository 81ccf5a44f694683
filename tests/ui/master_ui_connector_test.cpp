// The master UI connector: connecting to the process's UI connector through
// the COM runtime, handing it out, serving the application UI property
// object, and what is left when the master goes while the host keeps the UI
// connector.
#include <gtest/gtest.h>

#include "connector/com/module_state.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Gives each test a new, unconnected master with a single reference, and afterwards checks that
// nothing it held is left. A test that releases the master itself must set m_master to null, or
// TearDown releases it again.
class MasterUIConnectorTest : public UiObjectTest {
 protected:
  void SetUp() override {
    UiObjectTest::SetUp();
    m_master = Create<IMasterUIConnector>(IID_IMasterUIConnector);
    ASSERT_NE(m_master, nullptr);
  }
  void TearDown() override {
    if (m_master != nullptr) {
      EXPECT_EQ(m_master->Release(), 0u);
    }
    // These checks come after the master's last release. A test may therefore end while still
    // connected, and the release alone has to give back the UI connector and the property object.
    EXPECT_EQ(g_pMasterUIConnector, nullptr);
    EXPECT_EQ(g_pUIConnector, nullptr) << "the master's UI connector was not released";
    EXPECT_EQ(g_pAppUIProperty, nullptr) << "the master's property object was not released";
    UiObjectTest::TearDown();
  }

  // The UI connector from GetUIConnector, or null when it answers 0.
  IUIConnector* TakeUIConnector() {
    // Filled with a marker value, so that a refused call that writes even a null is noticed.
    IUIConnector* connector = static_cast<IUIConnector*>(Poison());
    // Success is the number 1 here, not an HRESULT, where S_OK is 0. The pointer returned carries
    // a reference that the caller must release.
    if (m_master->GetUIConnector(&connector) != 1) {
      EXPECT_EQ(connector, Poison()) << "a refused GetUIConnector wrote its out variable";
      return nullptr;
    }
    return connector;
  }

  IMasterUIConnector* m_master = nullptr;
};

TEST_F(MasterUIConnectorTest, IsConnectedFromConnectToDisconnect) {
  EXPECT_EQ(m_master->IsConnected(), 0);
  EXPECT_EQ(m_master->CheckConnected(), 0);
  // A null from the helper means that the request was refused and the out variable left alone.
  EXPECT_EQ(TakeUIConnector(), nullptr);
  EXPECT_EQ(m_master->Connect(), 1);
  EXPECT_EQ(m_master->IsConnected(), 1);
  EXPECT_EQ(m_master->CheckConnected(), 1);
  EXPECT_EQ(m_master->Disconnect(), 1);
  EXPECT_EQ(m_master->IsConnected(), 0);
  EXPECT_EQ(m_master->CheckConnected(), 0);
  EXPECT_EQ(g_pUIConnector, nullptr) << "Disconnect gave the only reference back";
  // Disconnect can be repeated: with nothing held it still answers 1.
  EXPECT_EQ(m_master->Disconnect(), 1) << "disconnecting a master that holds nothing";
}

// A null out pointer is refused by every variant, connected or not, and
// nothing is written or counted.
TEST_F(MasterUIConnectorTest, EveryVariantRefusesANullOutPointer) {
  // The unconnected round has to come first, since the second round connects and the master stays
  // connected for the count below.
  for (bool connected : {false, true}) {
    SCOPED_TRACE(connected ? "connected" : "not connected");
    if (connected) {
      ASSERT_EQ(m_master->Connect(), 1);
    }
    EXPECT_EQ(m_master->GetUIConnector(nullptr), 0);
    EXPECT_EQ(m_master->GetUIConnector09(0, nullptr), 0);
    EXPECT_EQ(m_master->GetUIConnector12(0, nullptr), 0);
    EXPECT_EQ(m_master->GetUIConnector15(0, nullptr), 0);
  }
  IUIConnector* connector = TakeUIConnector();
  ASSERT_NE(connector, nullptr);
  // Two references are the master's and the one just taken. Each accepted request adds one, so a
  // refused one that had counted would make it 3 or more.
  EXPECT_EQ(RefCount(connector), 2u) << "a refused request added a reference";
  connector->Release();
  EXPECT_EQ(m_master->Disconnect(), 1);
}

TEST_F(MasterUIConnectorTest, HandsOutTheUIConnectorByEveryVariantWithAReferenceEach) {
  ASSERT_EQ(m_master->Connect(), 1);
  IUIConnector* connector = TakeUIConnector();
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(RefCount(connector), 2u) << "the master's reference and the caller's";
  EXPECT_EQ(connector->GetMaster(), m_master) << "Connect hands the master in";
  // The link back to the master is not counted. If it were, the master and the UI connector would
  // hold each other and the master's last release could not reach 0.
  EXPECT_EQ(RefCount(m_master), 1u) << "the connection adds no reference to the master";

  // The first argument makes no difference to the answer, whether zero, positive or negative.
  for (int first : {0, 1, -1}) {
    IUIConnector* got[3] = {nullptr, nullptr, nullptr};
    EXPECT_EQ(m_master->GetUIConnector09(first, &got[0]), 1);
    EXPECT_EQ(m_master->GetUIConnector12(first, &got[1]), 1);
    EXPECT_EQ(m_master->GetUIConnector15(first, &got[2]), 1);
    for (IUIConnector* one : got) {
      EXPECT_EQ(one, connector) << "first argument " << first;
    }
    // One reference of the master's, one in connector and three from the variants make 5. The loop
    // below gives the three back, so each round starts again from 2.
    EXPECT_EQ(RefCount(connector), 5u);
    for (IUIConnector* one : got) {
      one->Release();
    }
  }
  connector->Release();
  EXPECT_EQ(m_master->Disconnect(), 1);
}

TEST_F(MasterUIConnectorTest, ConnectingAgainKeepsTheUIConnectorTheHostHolds) {
  ASSERT_EQ(m_master->Connect(), 1);
  IUIConnector* connector = TakeUIConnector();
  ASSERT_NE(connector, nullptr);
  connector->SetMaster(nullptr);  // to see SetMaster run again
  // This is 2: the master's reference and the test's. Connecting again must not add a third, and
  // the one taken through again is released before the comparison.
  const ULONG before = RefCount(connector);

  EXPECT_EQ(m_master->Connect(), 1);
  IUIConnector* again = TakeUIConnector();
  EXPECT_EQ(again, connector);
  again->Release();
  EXPECT_EQ(RefCount(connector), before);
  EXPECT_EQ(connector->GetMaster(), m_master);
  // The master is left connected on purpose of the test's end state: TearDown then sees whether
  // its last release drops the UI connector.
  connector->Release();
}

TEST_F(MasterUIConnectorTest, AUIConnectorThatCannotBeCreatedLeavesItUnconnected) {
  m_server.Refuse(true);
  EXPECT_EQ(m_master->Connect(), 0);
  EXPECT_EQ(m_master->IsConnected(), 0);
  EXPECT_EQ(TakeUIConnector(), nullptr);
  m_server.Refuse(false);
  // The earlier failure must leave nothing behind that stops a later attempt from connecting.
  EXPECT_EQ(m_master->Connect(), 1);
}

TEST_F(MasterUIConnectorTest, ServesOnePropertyObjectWhichIsASeparateObject) {
  ExpectInterfaces(m_master, {&IID_IUnknown, &IID_IMasterUIConnector},
                   {&IID_IUIConnector, &IID_IColorTable, &IID_IClassFactory});
  void* first = Poison();
  void* second = Poison();
  EXPECT_EQ(m_master->QueryInterface(IID_IAppUIProperty, &first), S_OK);
  EXPECT_EQ(m_master->QueryInterface(IID_IAppUIProperty, &second), S_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, first);
  IAppUIProperty* property = static_cast<IAppUIProperty*>(first);
  // The count is 1 for the master and 2 for the two requests. Both requests gave the same pointer,
  // so the object was made once and kept.
  EXPECT_EQ(RefCount(property), 3u) << "the master's reference and one per request";
  EXPECT_EQ(RefCount(m_master), 1u) << "handing out the property object adds none to the master";
  void* master = Poison();
  // The way back is closed: the master answers for the property interface, but the property object
  // doesn't know the master's. A failed QueryInterface must also set the out pointer to null,
  // which replaces the marker.
  EXPECT_EQ(property->QueryInterface(IID_IMasterUIConnector, &master), E_NOINTERFACE);
  EXPECT_EQ(master, nullptr);

  property->Release();
  property->Release();
  // Connect was never called in this test, so Disconnect has to drop the property object even when
  // there is no UI connector to release.
  EXPECT_EQ(m_master->Disconnect(), 1);
  EXPECT_EQ(g_pAppUIProperty, nullptr) << "Disconnect gave the property object back";
}

TEST_F(MasterUIConnectorTest, APropertyObjectThatCannotBeCreatedIsTriedAgain) {
  m_server.Refuse(true);
  void* property = Poison();
  EXPECT_EQ(m_master->QueryInterface(IID_IAppUIProperty, &property), S_OK);
  // The result code alone doesn't tell success here. A caller that checks only for S_OK would go
  // on to use a null pointer.
  EXPECT_EQ(property, nullptr) << "S_OK, and the caller tests the pointer";
  m_server.Refuse(false);
  // The variable is null from the first attempt, so a pointer in it now shows that the failure
  // wasn't remembered and a new creation was tried.
  EXPECT_EQ(m_master->QueryInterface(IID_IAppUIProperty, &property), S_OK);
  ASSERT_NE(property, nullptr);
  static_cast<IAppUIProperty*>(property)->Release();
}

TEST_F(MasterUIConnectorTest, PlaceholdersAnswerTheirConstantsWhateverTheyAreGiven) {
  for (int a : {0, 1, -1, 0x7FFFFFFF}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(m_master->Reserved07(a), 1);
    EXPECT_EQ(m_master->Reserved10(a), 0);
    m_master->Reserved16(a);
  }
  EXPECT_EQ(m_master->Reserved04(), 1);
  EXPECT_EQ(m_master->Reserved13(), 1);
  EXPECT_EQ(m_master->Reserved17(), 0);
  // Checked after all the placeholders have run, so a change of state made by any of them would
  // show here or in the count.
  EXPECT_EQ(m_master->IsConnected(), 0) << "a placeholder connected the master";
  EXPECT_EQ(RefCount(m_master), 1u);
}

TEST_F(MasterUIConnectorTest, TheLastReleaseGivesBackWhatItHolds) {
  ASSERT_EQ(m_master->Connect(), 1);
  void* property = nullptr;
  ASSERT_EQ(m_master->QueryInterface(IID_IAppUIProperty, &property), S_OK);
  ASSERT_NE(property, nullptr);
  // Gives back the caller's reference, so that from here only the master keeps the property object
  // alive.
  static_cast<IAppUIProperty*>(property)->Release();
  // Three objects are alive at this point: the master, its UI connector and the property object.
  EXPECT_EQ(ModuleLockCount(), 3);
  EXPECT_EQ(m_master->Release(), 0u);
  // Keeps TearDown from releasing the master a second time.
  m_master = nullptr;
  // TearDown checks that all three singletons are gone.
}

// The host keeps the UI connector and releases the master to zero, with or
// without disconnecting first, then asks for a new colour table. The set-up
// must not reach the master that is gone (natively the sanitizer would catch
// the call); the table keeps the default scheme.
TEST_F(MasterUIConnectorTest, AUIConnectorThatOutlivesItsMasterNeverCallsItAgain) {
  for (bool disconnectFirst : {false, true}) {
    SCOPED_TRACE(disconnectFirst ? "disconnected first" : "released while connected");
    // The first round released the master, so the second needs a new one; the first round uses the
    // one from SetUp.
    if (m_master == nullptr) {
      m_master = Create<IMasterUIConnector>(IID_IMasterUIConnector);
    }
    ASSERT_EQ(m_master->Connect(), 1);
    IUIConnector* connector = TakeUIConnector();
    ASSERT_NE(connector, nullptr);
    IColorTable* old = ColorTableOf(connector);
    ASSERT_NE(old, nullptr);
    // The remaining reference is the UI connector's own: it keeps the table it has handed out.
    EXPECT_EQ(old->Release(), 1u);
    if (disconnectFirst) {
      EXPECT_EQ(m_master->Disconnect(), 1);
      EXPECT_EQ(connector->GetMaster(), m_master) << "Disconnect leaves the link alone";
    }
    // In the round without Disconnect this release also gives back the master's reference to the
    // UI connector. Either way the host's is the only one left.
    EXPECT_EQ(m_master->Release(), 0u);
    m_master = nullptr;
    EXPECT_EQ(RefCount(connector), 1u) << "only the host holds the UI connector now";
    // The link isn't counted, so the master has to clear it as it goes; otherwise the UI connector
    // would keep a pointer to freed memory.
    EXPECT_EQ(connector->GetMaster(), nullptr) << "the link still names the master that is gone";

    // Makes the UI connector drop the table it keeps. Without this the next request could be met
    // with the old table, and the set-up under test would not run.
    EXPECT_EQ(connector->ReleaseColorTable(), 1);
    IColorTable* table = ColorTableOf(connector);
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->GetScheme(), "Normal");
    EXPECT_EQ(g_pAppUIProperty, nullptr) << "no master, so no property object was asked for";
    EXPECT_EQ(table->Release(), 1u);
    // The table's caller reference went first, so the UI connector holds the last one when it is
    // released here.
    EXPECT_EQ(connector->Release(), 0u);
  }
}

}  // namespace
