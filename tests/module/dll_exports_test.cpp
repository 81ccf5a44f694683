/*
 * Tests the module's exported functions called directly: DllGetClassObject over pairs of class and
 * interface, DllCanUnloadNow before, during and after a factory's life, and DllMain on attach and
 * detach. Each test expects to start with nothing held, so a factory it obtains has to be released
 * before DllCanUnloadNow can answer S_OK again.
 */
#include <gtest/gtest.h>

#include "connector/base/guids.h"
#include "connector/module/exports.h"
#include "tests/support/com_test_support.h"
#include "tests/support/module_lock_test.h"

namespace {

const CLSID kForeignClass = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

struct ClassObjectCase {
  const char* what;
  const CLSID* clsid;
  const IID* iid;
  HRESULT want;
};

// The exact code tells which test refused the request: E_NOINTERFACE for the interface, E_FAIL for
// the class once the interface has passed.
const ClassObjectCase kClassObjectCases[] = {
    {"connector class, IClassFactory", &CLSID_OVConnector, &IID_IClassFactory, S_OK},
    {"connector class, IUnknown", &CLSID_OVConnector, &IID_IUnknown, S_OK},
    {"foreign class, IClassFactory", &kForeignClass, &IID_IClassFactory, E_FAIL},
    {"foreign class, IUnknown", &kForeignClass, &IID_IUnknown, E_FAIL},
    {"connector class, an object's interface", &CLSID_OVConnector, &IID_IColorTable, E_NOINTERFACE},
    // The interface is tested first, so a wrong interface wins over a wrong class.
    {"foreign class, an object's interface", &kForeignClass, &IID_IMasterUIConnector,
     E_NOINTERFACE},
    {"connector class id used as interface", &CLSID_OVConnector, &CLSID_OVConnector, E_NOINTERFACE},
};

using DllExportsTest = ModuleTest;

TEST_F(DllExportsTest, DllCanUnloadNowAnswersOkRightAfterLoad) {
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(DllExportsTest, DllGetClassObjectAnswersByInterfaceThenClass) {
  for (const ClassObjectCase& c : kClassObjectCases) {
    SCOPED_TRACE(c.what);
    void* object = Poison();
    const HRESULT hr = DllGetClassObject(*c.clsid, *c.iid, &object);
    EXPECT_EQ(hr, c.want) << "got hr " << std::hex << hr;
    if (SUCCEEDED(hr)) {
      ASSERT_NE(object, nullptr);
      // Only IUnknown's methods are called, and these sit at the front of IClassFactory's vtable,
      // so the cast also serves the row that asked for IUnknown.
      auto* factory = static_cast<IClassFactory*>(object);
      EXPECT_EQ(RefCount(factory), 1u);
      EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
      EXPECT_EQ(factory->Release(), 0u);
      EXPECT_EQ(DllCanUnloadNow(), S_OK);
    } else {
      EXPECT_EQ(object, nullptr) << "a refused request must leave the out pointer null";
      EXPECT_EQ(DllCanUnloadNow(), S_OK) << "a refused request created something";
    }
  }
}

TEST_F(DllExportsTest, DllGetClassObjectWithoutOutPointerFails) {
  // Both ids are valid here, so the null out pointer is the one reason left for a failure.
  EXPECT_EQ(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(DllExportsTest, EveryCallGivesADistinctFactoryAndEachHoldsTheModule) {
  IClassFactory* first = nullptr;
  IClassFactory* second = nullptr;
  ASSERT_EQ(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                              reinterpret_cast<void**>(&first)),
            S_OK);
  ASSERT_EQ(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                              reinterpret_cast<void**>(&second)),
            S_OK);
  EXPECT_NE(first, second);
  // One unit per factory: releasing the first leaves 1, still busy, and releasing the second
  // leaves 0.
  EXPECT_EQ(ModuleLockCount(), 2);
  first->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  second->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(DllExportsTest, ProcessDetachLeavesHeldObjectsAlone) {
  EXPECT_EQ(DllMain(ModuleInstance(), DLL_PROCESS_ATTACH, nullptr), TRUE);
  IClassFactory* factory = nullptr;
  ASSERT_EQ(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                              reinterpret_cast<void**>(&factory)),
            S_OK);
  // The factory is held across the detach on purpose; the calls below go through its vtable and
  // show that it still works.
  EXPECT_EQ(DllMain(ModuleInstance(), DLL_PROCESS_DETACH, nullptr), TRUE);
  EXPECT_EQ(DllMain(ModuleInstance(), DLL_THREAD_ATTACH, nullptr), TRUE);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "detach must not release the host's factory";
  // The pair cancels out, leaving the factory's own reference as the last thing to give back.
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(factory->Release(), 0u);
}

}  // namespace
