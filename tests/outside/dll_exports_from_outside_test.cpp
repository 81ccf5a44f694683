// The DLL's exports and class factory, reached as a host reaches them.
#include <windows.h>

#include <gtest/gtest.h>

#include "connector/base/guids.h"
#include "loaded_dll.h"
#include "tests/support/com_test_support.h"

namespace {

TEST(LoadedDllTest, ExportsItsEntryPointsByUndecoratedName) {
  LoadedDll dll;
  ASSERT_NE(dll.Module(), nullptr) << "LoadLibrary failed, error " << GetLastError();
  // GetProcAddress matches the exact string, so a host asking for the plain name needs the export
  // spelled just so.
  for (const char* name : {"DllGetClassObject", "DllCanUnloadNow"}) {
    EXPECT_NE(dll.Export(name), nullptr) << name;
  }
  // On 32-bit Windows, stdcall decoration appends the argument bytes: three 4-byte arguments give
  // @12.
  EXPECT_EQ(dll.Export("DllGetClassObject@12"), nullptr) << "stdcall decoration leaked";
}

TEST(LoadedDllTest, RefusesForeignClassesAndStaysLoadedWhileAFactoryOrLockLives) {
  LoadedDll dll;
  ASSERT_NE(dll.Module(), nullptr);
  const LoadedDll::GetClassObjectFn getClassObject = dll.GetClassObject();
  const LoadedDll::PlainExportFn canUnloadNow = dll.CanUnloadNow();
  ASSERT_NE(getClassObject, nullptr);
  ASSERT_NE(canUnloadNow, nullptr);
  const CLSID foreign = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};

  EXPECT_EQ(canUnloadNow(), S_OK);
  void* object = Poison();
  // The same unknown class draws two answers: E_NOINTERFACE here, E_FAIL below once the interface
  // is one a factory has.
  EXPECT_EQ(getClassObject(foreign, IID_IColorTable, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  // Refilled before each call, since the last one left null and would hide a call that never
  // writes the pointer.
  object = Poison();
  EXPECT_EQ(getClassObject(foreign, IID_IClassFactory, &object), E_FAIL);
  EXPECT_EQ(object, nullptr);

  IClassFactory* factory = nullptr;
  ASSERT_EQ(getClassObject(CLSID_OVConnector, IID_IClassFactory,
                           reinterpret_cast<void**>(&factory)),
            S_OK);
  EXPECT_EQ(canUnloadNow(), S_FALSE);

  object = Poison();
  // IID_IColorTable can be created with a null outer, so only the outer object causes this
  // refusal.
  EXPECT_EQ(factory->CreateInstance(factory, IID_IColorTable, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  object = Poison();
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);

  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(factory->Release(), 0u);
  EXPECT_EQ(canUnloadNow(), S_FALSE) << "the server lock outlives the factory";
  // A second factory undoes the first one's lock, so the count must belong to the DLL. LockServer
  // through this pointer needs the IUnknown answer to be the IClassFactory address.
  ASSERT_EQ(getClassObject(CLSID_OVConnector, IID_IUnknown, reinterpret_cast<void**>(&factory)),
            S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(factory->Release(), 0u);
  EXPECT_EQ(canUnloadNow(), S_OK);
}

}  // namespace
