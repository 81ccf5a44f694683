// A host that frees unused libraries whenever DllCanUnloadNow answers S_OK
// and loads them again on the next request: the DLL is loaded, used, released
// and freed again and again, by the host itself and through the COM runtime.
// After every cycle the library is really gone: no module of its name is
// loaded, and its file opens for writing. Nothing may be lost per cycle: the
// next free thread-local-storage index and the heap's bytes in use stay where
// they were after the first cycles.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "connector/base/guids.h"
#include "connector/color/color_table_interface.h"
#include "connector/com/handles.h"
#include "connector/com/owned_ref.h"
#include "host_road.h"
#include "loaded_dll.h"
#include "process_resources.h"
#include "registered_dll.h"

namespace {

// The first cycles settle the runtime's and Wine's own one-time allocations;
// the cycles after them are measured. A library that loses an index per load
// runs out of them before the last cycle.
const int kSettlingCycles = 100;
const int kMeasuredCycles = 1500;
// Far below the 1,500 x 16 bytes that the smallest leak of a block per cycle
// would add.
const SIZE_T kHeapGrowthBound = 4096;

const wchar_t kDllName[] = L"OVConnector.dll";

struct Resources {
  DWORD tlsIndex;
  SIZE_T heapBytes;
};

Resources Measure() {
  Resources now;
  now.tlsIndex = NextFreeTlsIndex();
  now.heapBytes = HeapBytesInUse();
  return now;
}

// The cycles after which the library was still there.
struct Lingering {
  int loaded = 0;
  int locked = 0;

  void Check(const wchar_t* path) {
    loaded += ModuleLoaded(kDllName) ? 1 : 0;
    locked += OpensForWriting(path) ? 0 : 1;
  }
  void Expect() const {
    EXPECT_EQ(loaded, 0) << "cycles after which the library was still loaded";
    EXPECT_EQ(locked, 0) << "cycles after which the library's file did not open for writing";
  }
};

// The full path of the file the library is loaded from, read while it is.
std::wstring LoadedPath() {
  wchar_t path[MAX_PATH] = {};
  const HMODULE module = GetModuleHandleW(kDllName);
  const DWORD length = module != nullptr ? GetModuleFileNameW(module, path, MAX_PATH) : 0;
  return length != 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

void ExpectNothingLost(const Resources& settled, const Resources& last, const char* road) {
  const long growth = static_cast<long>(last.heapBytes) - static_cast<long>(settled.heapBytes);
  std::printf("[ unload   ] %s, %d cycles: next TLS index %lu -> %lu, heap in use %lu -> %lu "
              "bytes (%+ld)\n",
              road, kMeasuredCycles, static_cast<unsigned long>(settled.tlsIndex),
              static_cast<unsigned long>(last.tlsIndex),
              static_cast<unsigned long>(settled.heapBytes),
              static_cast<unsigned long>(last.heapBytes), growth);
  EXPECT_EQ(last.tlsIndex, settled.tlsIndex) << "thread-local-storage indices lost";
  EXPECT_LE(growth, static_cast<long>(kHeapGrowthBound)) << "heap grew";
}

// One cycle of a host that loads the DLL by file: a factory, a colour table,
// a query, everything released, DllCanUnloadNow S_OK, FreeLibrary. `path`
// gets the file's path while it is loaded.
bool LoadUseFree(BSTR dialog, std::wstring* path) {
  LoadedDll dll;
  if (dll.Module() == nullptr || dll.GetClassObject() == nullptr || dll.CanUnloadNow() == nullptr) {
    return false;
  }
  *path = LoadedPath();
  bool right = false;
  {
    OwnedRef<IClassFactory> factory;
    OwnedRef<IColorTable> table;
    COLORREF color = 0;
    right = dll.GetClassObject()(CLSID_OVConnector, IID_IClassFactory, factory.PutVoid()) == S_OK &&
            factory->CreateInstance(nullptr, IID_IColorTable, table.PutVoid()) == S_OK &&
            table->Initialize() == 1 &&
            table->GetColor(dialog, static_cast<NCAColorIndex>(7), &color) == 1 &&
            color == 0x007E8385;
  }
  return dll.CanUnloadNow()() == S_OK && right;
}

TEST(Unload, LoadedUsedAndFreedAgainAndAgainLosesNothing) {
  const UniqueBstr dialog(SysAllocString(L"Dialog"));
  int wrong = 0;
  Lingering lingering;
  std::wstring path;
  Resources settled = {};
  for (int cycle = 1; cycle <= kSettlingCycles + kMeasuredCycles; ++cycle) {
    if (!LoadUseFree(dialog.get(), &path)) {
      ++wrong;
    }
    lingering.Check(path.c_str());
    if (cycle == kSettlingCycles) {
      settled = Measure();
    }
  }
  const Resources last = Measure();
  EXPECT_EQ(wrong, 0) << "cycles with a wrong answer";
  EXPECT_FALSE(path.empty());
  lingering.Expect();
  ExpectNothingLost(settled, last, "LoadLibrary, use, FreeLibrary");
}

using UnloadThroughCom = RegisteredDllTest;

TEST_F(UnloadThroughCom, TheRoadWithUnusedLibrariesFreedAfterEachCycleLosesNothing) {
  const RoadNames names;
  int wrong = 0;
  int locked = 0;
  Lingering lingering;
  std::wstring path;
  Resources settled = {};
  for (int cycle = 1; cycle <= kSettlingCycles + kMeasuredCycles; ++cycle) {
    if (!RunHostRoad(names, kRoadQueryKinds)) {
      ++wrong;
    }
    if (LoadedDllCanUnloadNow() != S_OK) {
      ++locked;
    }
    if (path.empty()) {
      path = LoadedPath();
    }
    // No delay: the runtime frees the DLL at once, as an idle host's does.
    CoFreeUnusedLibrariesEx(0, 0);
    lingering.Check(path.c_str());
    if (cycle == kSettlingCycles) {
      settled = Measure();
    }
  }
  const Resources last = Measure();
  EXPECT_EQ(wrong, 0) << "cycles with a wrong answer";
  EXPECT_EQ(locked, 0) << "cycles after which DllCanUnloadNow was not S_OK";
  EXPECT_FALSE(path.empty());
  lingering.Expect();
  ExpectNothingLost(settled, last, "CoCreateInstance road, CoFreeUnusedLibrariesEx");
}

}  // namespace
