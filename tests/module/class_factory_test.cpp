/*
 * Tests the factory that DllGetClassObject hands out: the interfaces it answers, the requests it
 * refuses, and how factories, objects and LockServer move the module count behind DllCanUnloadNow.
 * The fixture takes one factory with one reference, so a module count of 1 is the starting point
 * of each test. A test that releases the factory early must set m_factory to null, or TearDown
 * releases it a second time.
 */
#include <gtest/gtest.h>

#include <thread>

#include "connector/base/guids.h"
#include "connector/module/exports.h"
#include "tests/support/allocation_hooks.h"
#include "tests/support/com_test_support.h"
#include "tests/support/module_lock_test.h"

namespace {

const IID kForeignInterface = {0xCAFEF00D, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};

class ClassFactoryTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    ASSERT_EQ(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                                reinterpret_cast<void**>(&m_factory)), S_OK);
  }
  void TearDown() override {
    if (m_factory != nullptr) {
      m_factory->Release();
    }
    ModuleTest::TearDown();
  }
  IClassFactory* m_factory = nullptr;
};

TEST_F(ClassFactoryTest, QueryInterfaceServesIUnknownAndIClassFactoryOnly) {
  // Class ids and interface ids are both GUIDs, so a class id can be passed as an interface id and
  // has to be refused like an unknown one.
  ExpectInterfaces(m_factory, {&IID_IUnknown, &IID_IClassFactory},
                   {&IID_IColorTable, &kForeignInterface, &CLSID_OVConnector});
  // Back at one: each reference taken by the queries above was given back.
  EXPECT_EQ(RefCount(m_factory), 1u);
}

TEST_F(ClassFactoryTest, AggregationIsRefusedBeforeTheInterfaceIsLookedAt) {
  IUnknown* outer = m_factory;  // any non-null outer object
  // The list mixes interfaces the factory can create with ones it refuses. The same
  // CLASS_E_NOAGGREGATION for all of them shows that the outer object is tested first.
  for (const IID* iid : {&IID_IColorTable, &IID_IAppUIProperty, &IID_IUIConnector,
                         &IID_IMasterUIConnector, &IID_IUnknown, &kForeignInterface}) {
    // Starts out poisoned, not null, so the check below passes only if the refusal itself clears
    // the pointer.
    void* object = Poison();
    EXPECT_EQ(m_factory->CreateInstance(outer, *iid, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_EQ(ModuleLockCount(), 1) << "a refused request created something";
}

TEST_F(ClassFactoryTest, NoObjectIsCreatedForIUnknownOrAForeignInterface) {
  // All objects share one class id, and the requested interface picks which one is made. IUnknown
  // names none of them, so it is refused like a foreign id.
  for (const IID* iid : {&IID_IUnknown, &IID_IClassFactory, &kForeignInterface}) {
    void* object = Poison();
    EXPECT_EQ(m_factory->CreateInstance(nullptr, *iid, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
  }
  EXPECT_EQ(ModuleLockCount(), 1);
}

TEST_F(ClassFactoryTest, CreateInstanceWithoutOutPointerFails) {
  EXPECT_EQ(m_factory->CreateInstance(nullptr, IID_IColorTable, nullptr), E_POINTER);
}

TEST_F(ClassFactoryTest, LockServerHoldsTheModuleAfterTheFactoryIsGone) {
  // The module count goes from 1 to 2 here and back to 1 with the factory's release, which is why
  // the module stays busy with no factory left.
  EXPECT_EQ(m_factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(RefCount(m_factory), 1u) << "LockServer must not touch the factory's count";
  m_factory->Release();
  m_factory = nullptr;
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);

  // Any other factory gives the unit back.
  IClassFactory* other = nullptr;
  ASSERT_EQ(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                              reinterpret_cast<void**>(&other)), S_OK);
  // The second factory raised the count from 1 to 2; unlocking takes it to 1 and the release to 0.
  EXPECT_EQ(other->LockServer(FALSE), S_OK);
  other->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(ClassFactoryTest, UnpairedLockServerFalseKeepsTheModuleBusyUntilBackAtZero) {
  // Takes the count from 1 to 0 while the factory is still alive, so the factory's own release
  // then brings it to -1.
  EXPECT_EQ(m_factory->LockServer(FALSE), S_OK);
  m_factory->Release();
  m_factory = nullptr;
  EXPECT_EQ(ModuleLockCount(), -1);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "a count below zero is not zero";

  IClassFactory* other = nullptr;
  ASSERT_EQ(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                              reinterpret_cast<void**>(&other)), S_OK);
  // The new factory took the count from -1 to 0 and this lock takes it to 1, so the release below
  // ends at exactly 0.
  EXPECT_EQ(other->LockServer(TRUE), S_OK);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "the factory itself still counts";
  other->Release();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(ClassFactoryTest, EachSingletonLivesOnceAcrossFactoriesAndComesBackFresh) {
  const struct {
    const char* name;
    const IID* iid;
    // A plain function pointer, so the global is read at the moment of the check and not when the
    // table is built.
    bool (*alive)();  // whether the class's live-object pointer is set
  } cases[] = {
      {"application UI property", &IID_IAppUIProperty, [] { return g_pAppUIProperty != nullptr; }},
      {"UI connector", &IID_IUIConnector, [] { return g_pUIConnector != nullptr; }},
      {"master UI connector", &IID_IMasterUIConnector,
       [] { return g_pMasterUIConnector != nullptr; }},
  };
  IClassFactory* other = nullptr;
  ASSERT_EQ(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                              reinterpret_cast<void**>(&other)), S_OK);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    void* first = Poison();
    void* second = Poison();
    ASSERT_EQ(m_factory->CreateInstance(nullptr, *c.iid, &first), S_OK);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(c.alive()) << "the factory keeps the live object";
    // The second request adds a reference to the existing object instead of making one, hence the
    // count of 2 below.
    ASSERT_EQ(other->CreateInstance(nullptr, *c.iid, &second), S_OK);
    EXPECT_EQ(second, first) << "another factory hands out the same object";
    IUnknown* object = static_cast<IUnknown*>(first);
    EXPECT_EQ(RefCount(object), 2u);
    // An object holds one module unit however many references it has: 2 factories + 1 object = 3.
    EXPECT_EQ(ModuleLockCount(), 3) << "two factories and one object";
    object->Release();
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_FALSE(c.alive()) << "the last release clears the live object";
    EXPECT_EQ(ModuleLockCount(), 2);

    void* fresh = Poison();
    ASSERT_EQ(other->CreateInstance(nullptr, *c.iid, &fresh), S_OK);
    ASSERT_NE(fresh, nullptr);
    // The address is not compared with the old one, since the allocator may reuse it; the count of
    // one is what shows a new object.
    EXPECT_EQ(RefCount(static_cast<IUnknown*>(fresh)), 1u) << "a fresh object starts at one";
    EXPECT_EQ(static_cast<IUnknown*>(fresh)->Release(), 0u);
  }
  other->Release();
}

// A singleton that could not be made holds the singletons' thread for
// nobody: another thread is handed the singletons afterwards, as if the
// failed request had never been made.
TEST_F(ClassFactoryTest, ASingletonWithoutMemoryLeavesNoThreadHoldingTheSingletons) {
  for (const IID* iid : {&IID_IMasterUIConnector, &IID_IUIConnector, &IID_IAppUIProperty}) {
    HRESULT failed = S_OK;
    void* none = Poison();
    // Each request gets a thread of its own, joined before the next starts, so the second request
    // comes from a thread that is not the failed one.
    std::thread([&] {
      // Armed inside the thread, after the caller has allocated what std::thread needs to start,
      // and disarmed when the lambda returns.
      const ScopedAllocationFailure fail(1);
      failed = m_factory->CreateInstance(nullptr, *iid, &none);
    }).join();
    EXPECT_EQ(failed, E_OUTOFMEMORY);
    EXPECT_EQ(none, nullptr);

    HRESULT made = E_FAIL;
    std::thread([&] {
      IUnknown* object = nullptr;
      made = m_factory->CreateInstance(nullptr, *iid, reinterpret_cast<void**>(&object));
      if (object != nullptr) {
        // Gives the singleton back before its thread ends, so the next interface starts with none
        // alive and the module count returns to 1.
        object->Release();
      }
    }).join();
    EXPECT_EQ(made, S_OK) << "the thread that ran out of memory still holds the singletons";
    EXPECT_EQ(ModuleLockCount(), 1);
  }
}

}  // namespace
