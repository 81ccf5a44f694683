// The UI connector: identity, its link to a master, the colour table it
// creates through the COM runtime and sets up, and its placeholders.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "connector/com/module_state.h"
#include "tests/support/allocation_hooks.h"
#include "tests/ui/ui_test_support.h"

namespace {

class UIConnectorTest : public UiObjectTest {
 protected:
  void SetUp() override {
    UiObjectTest::SetUp();
    m_connector = Create<IUIConnector>(IID_IUIConnector);
    ASSERT_NE(m_connector, nullptr);
  }
  void TearDown() override {
    if (m_connector != nullptr) {
      EXPECT_EQ(m_connector->Release(), 0u);
      EXPECT_EQ(g_pUIConnector, nullptr);
    }
    UiObjectTest::TearDown();
  }

  // After a set-up that failed, the next request sets a table up afresh,
  // with the scheme the property object names.
  void ExpectAFreshTable(const char* scheme) {
    IColorTable* next = ColorTableOf(m_connector);
    ASSERT_NE(next, nullptr) << "the next request sets a table up afresh";
    EXPECT_STREQ(next->GetScheme(), scheme);
    EXPECT_EQ(next->Release(), 1u);
  }

  IUIConnector* m_connector = nullptr;
};

TEST_F(UIConnectorTest, AnswersForItselfAndRefusesOtherInterfaces) {
  ExpectInterfaces(m_connector, {&IID_IUnknown, &IID_IUIConnector},
                   {&IID_IMasterUIConnector, &IID_IAppUIProperty, &IID_IClassFactory});
}

TEST_F(UIConnectorTest, ReportsItsClassAndKeepsTheMasterAsGivenWithoutAReference) {
  GUID clsid;
  std::memset(&clsid, 0x55, sizeof clsid);
  EXPECT_EQ(m_connector->GetClassID(&clsid), 1);
  EXPECT_TRUE(SameGuid(clsid, CLSID_OVConnector));
  EXPECT_EQ(m_connector->GetClassID(nullptr), 0);

  EXPECT_EQ(m_connector->GetMaster(), nullptr) << "no master before SetMaster";
  FakeMaster master(nullptr);
  EXPECT_EQ(m_connector->SetMaster(&master), 1);
  EXPECT_EQ(m_connector->GetMaster(), &master);
  EXPECT_EQ(master.m_refs, 0) << "the link back to the master is not counted";
  EXPECT_EQ(m_connector->SetMaster(nullptr), 1);
  EXPECT_EQ(m_connector->GetMaster(), nullptr);
  EXPECT_EQ(m_connector->GetInstanceHandle(), ModuleInstance());
}

TEST_F(UIConnectorTest, PlaceholdersAnswerTheirConstantsWhateverTheyAreGiven) {
  IUIConnector* c = m_connector;
  for (int a : {0, 1, -1, 0x7FFFFFFF}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(c->Reserved09(a), 0);
    EXPECT_EQ(c->Reserved10(a), 0);
    EXPECT_EQ(c->Reserved11(a), 0);
    EXPECT_EQ(c->Reserved12(a), 0);
    EXPECT_EQ(c->Reserved13(a, a), 0);
    EXPECT_EQ(c->Reserved14(a, a, a, a), 0);
    EXPECT_EQ(c->Reserved15(a, a), 0);
    EXPECT_EQ(c->Reserved19(a), 0);
    EXPECT_EQ(c->Reserved21(a), 0);
    EXPECT_EQ(c->Reserved22(a, a), 0);
    EXPECT_EQ(c->Reserved23(a), 0);
    EXPECT_EQ(c->Reserved24(a, a, a), 0);
    EXPECT_EQ(c->Reserved25(a, a), 0);
  }
  EXPECT_EQ(c->Reserved16(), 1);
  EXPECT_EQ(c->Reserved17(), 0);
  EXPECT_EQ(c->Reserved18(), 0);
  EXPECT_EQ(c->Reserved20(), 0);
  EXPECT_EQ(RefCount(c), 1u) << "a placeholder changed the object";
}

TEST_F(UIConnectorTest, WithoutAMasterTheTableKeepsTheDefaultScheme) {
  IColorTable* table = ColorTableOf(m_connector);
  ASSERT_NE(table, nullptr);
  EXPECT_STREQ(table->GetScheme(), "Normal");
  BSTR dialog = SysAllocString(WIDE("Dialog"));
  COLORREF color = 0xDEADBEEF;
  EXPECT_EQ(table->GetColor(dialog, static_cast<NCAColorIndex>(104), &color), 1)
      << "the table is initialised";
  EXPECT_EQ(color, 0x00FFDEA1u);
  SysFreeString(dialog);
  EXPECT_EQ(RefCount(table), 2u) << "the connector's reference and the caller's";
  EXPECT_EQ(table->Release(), 1u);
}

TEST_F(UIConnectorTest, SetsTheTableUpOnceAndHandsOutTheSameTable) {
  FakeAppUIProperty property("Evening");  // a name the table does not know
  FakeMaster master(&property);
  m_connector->SetMaster(&master);

  IColorTable* first = ColorTableOf(m_connector);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetScheme(), "Evening") << "the property object's scheme is applied";
  EXPECT_EQ(property.m_nameRequests, 1);
  EXPECT_EQ(property.m_refs, 0) << "the set-up gives the property object back";

  IColorTable* again = ColorTableOf(m_connector);
  EXPECT_EQ(again, first);
  EXPECT_EQ(RefCount(first), 3u) << "one reference per request, plus the connector's";
  EXPECT_STREQ(first->GetScheme(), "Evening") << "Initialize ran again";
  EXPECT_EQ(property.m_nameRequests, 1) << "the set-up ran again";
  again->Release();

  // After ReleaseColorTable the next request makes and sets up a new table.
  EXPECT_EQ(m_connector->ReleaseColorTable(), 1);
  EXPECT_EQ(RefCount(first), 1u) << "only the caller's reference is left";
  property.m_scheme = "Night";
  IColorTable* next = ColorTableOf(m_connector);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first);
  EXPECT_STREQ(next->GetScheme(), "Night");
  EXPECT_EQ(property.m_nameRequests, 2);
  EXPECT_EQ(m_connector->ReleaseColorTable(), 1);
  EXPECT_EQ(m_connector->ReleaseColorTable(), 1) << "with no table held it does nothing";
  EXPECT_EQ(next->Release(), 0u);
  EXPECT_EQ(first->Release(), 0u);
  EXPECT_EQ(master.m_refs, 0);
}

TEST_F(UIConnectorTest, NoSchemeIsAppliedForAnEmptyNameOrAMissingPropertyObject) {
  FakeAppUIProperty unnamed("");
  FakeMaster withEmptyName(&unnamed);
  FakeMaster withoutProperty(nullptr);
  for (FakeMaster* master : {&withEmptyName, &withoutProperty}) {
    m_connector->SetMaster(master);
    IColorTable* table = ColorTableOf(m_connector);
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->GetScheme(), "Normal");
    EXPECT_EQ(master->m_queries, 1) << "the master is asked for its property object";
    EXPECT_EQ(table->Release(), 1u);
    m_connector->ReleaseColorTable();
  }
  EXPECT_EQ(unnamed.m_refs, 0);
}

TEST_F(UIConnectorTest, ATableThatCannotBeCreatedIsTriedAgainOnTheNextRequest) {
  m_server.Refuse(true);
  EXPECT_EQ(ColorTableOf(m_connector), nullptr) << "S_OK, and the caller tests the pointer";
  EXPECT_EQ(ModuleLockCount(), 1) << "nothing but the connector is alive";
  m_server.Refuse(false);
  IColorTable* table = ColorTableOf(m_connector);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Release(), 1u);
}

TEST_F(UIConnectorTest, NoMemoryForTheSchemeNameFailsTheRequestAndGivesThePropertyBack) {
  FakeAppUIProperty property("Normal");
  FakeMaster master(&property);
  m_connector->SetMaster(&master);
  // The next allocation after the property object answers is the copy of
  // the name.
  std::optional<ScopedAllocationFailure> failure;
  property.m_onNameRequest = [&failure] { failure.emplace(1); };

  void* table = Poison();
  EXPECT_EQ(m_connector->QueryInterface(IID_IColorTable, &table), E_OUTOFMEMORY);
  EXPECT_EQ(table, nullptr);
  ASSERT_TRUE(failure.has_value()) << "the scheme name was never asked for";
  EXPECT_EQ(failure->Requests(), 1);
  failure.reset();
  EXPECT_EQ(property.m_refs, 0) << "the property object was not given back";
  EXPECT_EQ(ModuleLockCount(), 1) << "the half set-up table was left alive";

  property.m_onNameRequest = nullptr;
  ExpectAFreshTable("Normal");
}

// A null out pointer refuses the colour table request before any table is
// made.
TEST_F(UIConnectorTest, AColorTableRequestWithANullOutPointerMakesNoTable) {
  EXPECT_EQ(m_connector->QueryInterface(IID_IColorTable, nullptr), E_POINTER);
  EXPECT_EQ(ModuleLockCount(), 1) << "a table was made";
}

// The host's property object, asked for the scheme name while the table is
// being set up, asks the connector for its table in turn: it gets the table
// being set up, and no second table is made and lost.
TEST_F(UIConnectorTest, ARequestDuringTheSetUpGetsTheSameTable) {
  FakeAppUIProperty property("Evening");
  FakeMaster master(&property);
  m_connector->SetMaster(&master);
  IColorTable* nested = nullptr;
  property.m_onNameRequest = [&] { nested = ColorTableOf(m_connector); };

  IColorTable* table = ColorTableOf(m_connector);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(nested, table);
  EXPECT_EQ(property.m_nameRequests, 1) << "the set-up ran twice";
  EXPECT_STREQ(table->GetScheme(), "Evening");
  EXPECT_EQ(RefCount(table), 3u) << "the connector's reference and one per request";
  if (nested != nullptr) {
    nested->Release();
  }
  EXPECT_EQ(table->Release(), 1u);
  EXPECT_EQ(m_connector->ReleaseColorTable(), 1);
  EXPECT_EQ(ModuleLockCount(), 1) << "a colour table was lost";
  EXPECT_EQ(property.m_refs, 0);
}

// Given back by a request during its own set-up, the table is still whole
// for the rest of the set-up, and the request that started it gets none.
TEST_F(UIConnectorTest, ATableGivenBackDuringItsSetUpIsNotUsedOnceGone) {
  FakeAppUIProperty property("Evening");
  FakeMaster master(&property);
  m_connector->SetMaster(&master);
  property.m_onNameRequest = [&] { EXPECT_EQ(m_connector->ReleaseColorTable(), 1); };

  EXPECT_EQ(ColorTableOf(m_connector), nullptr);
  EXPECT_EQ(ModuleLockCount(), 1) << "the table outlived the set-up";
  property.m_onNameRequest = nullptr;
  ExpectAFreshTable("Evening");
}

// A table whose Initialize failed (here for lack of memory) is held and
// handed out as it is: later requests get the same table and do not
// initialise it again behind the host's back.
TEST_F(UIConnectorTest, ATableWhoseInitializeFailedIsHeldAndNotInitialisedAgain) {
  BSTR dialog = SysAllocString(WIDE("Dialog"));
  auto loaded = [dialog](IColorTable* table) {
    COLORREF color = 0;
    return table->GetColor(dialog, static_cast<NCAColorIndex>(104), &color) == 1;
  };
  bool found = false;
  // Each allocation of the set-up fails in turn, until one of them is
  // Initialize's own.
  for (long n = 1; n <= 1000 && !found; ++n) {
    ArmAllocationFailure(n);
    IColorTable* table = ColorTableOf(m_connector);
    const bool injected = AllocationFailureInjected();
    DisarmAllocationFailure();
    if (table != nullptr && injected && !loaded(table)) {
      found = true;
      SCOPED_TRACE(::testing::Message() << "allocation " << n << " failed");
      IColorTable* again = ColorTableOf(m_connector);
      EXPECT_EQ(again, table) << "the failed table was not kept";
      EXPECT_FALSE(loaded(table)) << "Initialize ran again";
      EXPECT_EQ(RefCount(table), 3u);
      if (again != nullptr) {
        again->Release();
      }
    }
    if (table != nullptr) {
      table->Release();
    }
    m_connector->ReleaseColorTable();
    if (!injected) {
      break;  // the whole set-up ran without reaching the n-th allocation
    }
  }
  SysFreeString(dialog);
  EXPECT_TRUE(found) << "no allocation failure made Initialize fail";
  EXPECT_EQ(ModuleLockCount(), 1);
}

TEST_F(UIConnectorTest, TheLastReleaseDropsItsTableReferenceOnly) {
  IColorTable* table = ColorTableOf(m_connector);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(m_connector->Release(), 0u);
  m_connector = nullptr;
  EXPECT_EQ(g_pUIConnector, nullptr);
  EXPECT_EQ(RefCount(table), 1u) << "the caller's table outlives the connector";
  EXPECT_EQ(table->Release(), 0u);

  IUIConnector* fresh = Create<IUIConnector>(IID_IUIConnector);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(RefCount(fresh), 1u);
  EXPECT_EQ(fresh->Release(), 0u);
}

}  // namespace
