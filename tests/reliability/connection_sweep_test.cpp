// The connection under allocation failure: the whole road from the master
// UI connector to GetColor and back. Every allocation of the library fails
// in turn; each call must answer its failure value or its correct answer,
// and once allocation works again the road must run whole and nothing may be
// left behind. Registration takes none of the library's memory.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "connector/base/guids.h"
#include "connector/com/module_state.h"
#include "connector/module/exports.h"
#include "connector/ui/master_ui_connector_interface.h"
#include "connector/ui/ui_connector_interface.h"
#include "pal/test_hooks.h"
#include "tests/reliability/allocation_sweep.h"
#include "tests/reliability/sweep_checks.h"
#include "tests/support/expected_builtin_colors.h"
#include "tests/support/expected_registration.h"
#include "tests/support/in_proc_server.h"

namespace reliability {
namespace {

const COLORREF kDialog7 = BuiltinColor("Dialog", 7);
const COLORREF kList114 = BuiltinColor("List", 114);

// The host's road: a factory, the master, Connect, the UI connector, its
// colour table, two queries, then everything released and disconnected.
// Returns whether the whole road answered, each step having answered its
// failure value or its correct answer.
bool DriveTheRoad() {
  IClassFactory* factory = nullptr;
  const HRESULT got = DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                                        reinterpret_cast<void**>(&factory));
  Check(got == S_OK || (got == E_OUTOFMEMORY && factory == nullptr), "DllGetClassObject", got);
  if (factory == nullptr) {
    return false;
  }
  void* object = Poison();
  const HRESULT created = factory->CreateInstance(nullptr, IID_IMasterUIConnector, &object);
  Check(created == S_OK || (created == E_OUTOFMEMORY && object == nullptr),
        "CreateInstance(IMasterUIConnector)", created);
  factory->Release();
  if (created != S_OK) {
    return false;
  }
  IMasterUIConnector* master = static_cast<IMasterUIConnector*>(object);
  bool whole = false;
  const int connected = master->Connect();
  Check(connected == 0 || connected == 1, "Connect", connected);
  Check(master->IsConnected() == connected, "IsConnected after Connect", master->IsConnected());
  IUIConnector* ui = static_cast<IUIConnector*>(Poison());
  const int took = master->GetUIConnector(&ui);
  Check(took == connected, "GetUIConnector", took);
  if (took == 1) {
    void* table = Poison();
    const HRESULT answered = ui->QueryInterface(IID_IColorTable, &table);
    // A table that cannot be made is an S_OK with a null pointer; a scheme
    // name that cannot be copied, E_OUTOFMEMORY with none.
    Check(answered == S_OK || (answered == E_OUTOFMEMORY && table == nullptr),
          "QueryInterface(IColorTable)", answered);
    if (answered == S_OK && table != nullptr) {
      IColorTable* colors = static_cast<IColorTable*>(table);
      const bool dialog = CheckQuery(colors, "Dialog", 7, kDialog7);
      const bool list = CheckQuery(colors, "List", 114, kList114);
      whole = dialog && list;
      colors->Release();
    }
    ui->Release();
  }
  Check(master->Disconnect() == 1, "Disconnect");
  Check(master->Release() == 0, "the master's last Release");
  return whole;
}

// No singleton outlives the road.
void ExpectNothingLeft() {
  EXPECT_EQ(g_pMasterUIConnector, nullptr);
  EXPECT_EQ(g_pUIConnector, nullptr);
  EXPECT_EQ(g_pAppUIProperty, nullptr);
}

TEST(ConnectionAllocationSweep, TheWholeRoadFromTheMasterConnectorToGetColorAndBack) {
  InProcServer server;
  SweepScenario scenario;
  scenario.setUp = [] {};
  scenario.run = [] { DriveTheRoad(); };
  scenario.verify = [] {
    ExpectNothingLeft();
    EXPECT_TRUE(DriveTheRoad()) << "the road does not run whole with allocation working";
    ExpectNothingLeft();
  };
  scenario.tearDown = [] {};
  const SweepCounts counts = SweepAllocationFailures("master connector to GetColor and back", scenario);
  EXPECT_GT(counts.injected, 0);
}

int TableKeysPresent() {
  AllocationFailureSuspended suspended;
  const std::vector<std::string> keys = PalRegistryKeys();
  int present = 0;
  for (const char* key : kRegisteredKeys) {
    present += std::find(keys.begin(), keys.end(), key) != keys.end() ? 1 : 0;
  }
  return present;
}

// Registration needs none of the library's memory, so no shortage of it can
// leave a half registration behind.
TEST(ConnectionAllocationSweep, RegistrationTakesNoMemory) {
  PalRegistryReset();
  ArmAllocationFailure(1);
  const HRESULT registered = DllRegisterServer();
  const HRESULT unregistered = DllUnregisterServer();
  const long allocations = AllocationsSinceArmed();
  DisarmAllocationFailure();
  EXPECT_EQ(registered, S_OK);
  EXPECT_EQ(unregistered, S_FALSE);
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(TableKeysPresent(), 0);
  PalRegistryReset();
}

}  // namespace
}  // namespace reliability

#endif  // _WIN32
