// A host with two single-threaded apartments: two threads that start
// together, each in its own apartment, and each create and release, round
// after round, the three singletons (the master connected to its UI
// connector, the UI connector's colour table, the application UI property
// object) and colour tables of their own, through the COM runtime. Every
// answer is checked on the thread that got it; the counts are gathered for
// the test to compare once both threads are done.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "connector/base/guids.h"
#include "connector/base/platform.h"
#include "ovconnector/ovconnector.h"
#include "tests/support/com_test_support.h"
#include "tests/support/expected_builtin_colors.h"

struct ApartmentCounts {
  int singletonsServed = 0;         // rounds in which the singletons were handed out
  int singletonsRefused = 0;        // rounds in which another apartment held them
  int tablesMade = 0;               // colour tables of its own made, queried and released
  HRESULT canUnloadAfter = E_FAIL;  // DllCanUnloadNow once both threads were done
};

// The library's DllCanUnloadNow, as the test program reaches it.
typedef HRESULT (*CanUnloadNowFn)();

namespace two_apartments {

const COLORREF kDialog7 = BuiltinColor("Dialog", 7);
const COLORREF kList114 = BuiltinColor("List", 114);

template <class Interface>
HRESULT Create(REFIID iid, Interface** object) {
  void* created = Poison();
  const HRESULT result = CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, iid, &created);
  *object = static_cast<Interface*>(created);
  return result;
}

// GetColor's answer for one query, checked against the colour wanted.
inline void ExpectColor(IColorTable* table, const WCHAR* category, int index, COLORREF want) {
  BSTR name = SysAllocString(category);
  COLORREF got = 0xDEADBEEF;
  EXPECT_EQ(table->GetColor(name, static_cast<NCAColorIndex>(index), &got), 1);
  EXPECT_EQ(got, want);
  SysFreeString(name);
}

// A singleton asked for right after the master was refused: refused with a
// null pointer, or handed out (and given back here) when the other apartment
// has just let the singletons go.
template <class Interface>
void ExpectRefusedOrHandedOut(HRESULT result, Interface* object) {
  if (result == RPC_E_WRONG_THREAD) {
    EXPECT_EQ(object, nullptr) << "a refused request left a pointer";
    return;
  }
  EXPECT_EQ(result, S_OK);
  EXPECT_NE(object, nullptr);
  if (object != nullptr) {
    EXPECT_EQ(object->Release(), 0u) << "handed a singleton that another apartment holds";
  }
}

// How many apartments hold a master at this moment: never more than one.
inline std::atomic<int>& MasterHolders() {
  static std::atomic<int> holders{0};
  return holders;
}

// One round with the singletons; false when they belong to another
// apartment and every request for them was refused.
inline bool SingletonRound() {
  IMasterUIConnector* master = nullptr;
  const HRESULT made = Create(IID_IMasterUIConnector, &master);
  if (made == RPC_E_WRONG_THREAD) {
    EXPECT_EQ(master, nullptr) << "a refused request left a pointer";
    // The other singletons are refused too while the other apartment holds
    // them; by now it may have let them go, and then they are handed out.
    IUIConnector* ui = nullptr;
    const HRESULT uiResult = Create(IID_IUIConnector, &ui);
    ExpectRefusedOrHandedOut(uiResult, ui);
    IAppUIProperty* property = nullptr;
    const HRESULT propertyResult = Create(IID_IAppUIProperty, &property);
    ExpectRefusedOrHandedOut(propertyResult, property);
    return false;
  }
  EXPECT_EQ(made, S_OK);
  if (made != S_OK || master == nullptr) {
    return false;
  }
  EXPECT_EQ(MasterHolders().fetch_add(1) + 1, 1) << "two apartments hold a master at once";
  // One live master: a second request gives the same one, one more count.
  IMasterUIConnector* again = nullptr;
  EXPECT_EQ(Create(IID_IMasterUIConnector, &again), S_OK);
  EXPECT_EQ(again, master) << "a second live master";
  if (again != nullptr) {
    EXPECT_EQ(RefCount(master), 2u);
    again->Release();
  }
  EXPECT_EQ(RefCount(master), 1u) << "a lost or doubled reference on the master";
  EXPECT_EQ(master->Connect(), 1);
  IUIConnector* ui = nullptr;
  EXPECT_EQ(master->GetUIConnector(&ui), 1);
  if (ui != nullptr) {
    EXPECT_EQ(RefCount(ui), 2u) << "the master's reference and ours";
    void* table = nullptr;
    EXPECT_EQ(ui->QueryInterface(IID_IColorTable, &table), S_OK);
    if (table != nullptr) {
      IColorTable* colors = static_cast<IColorTable*>(table);
      ExpectColor(colors, WIDE("Dialog"), 7, kDialog7);
      EXPECT_EQ(RefCount(colors), 2u) << "the UI connector's reference and ours";
      colors->Release();
    }
    ui->Release();
  }
  IAppUIProperty* property = nullptr;
  EXPECT_EQ(Create(IID_IAppUIProperty, &property), S_OK);
  if (property != nullptr) {
    EXPECT_STREQ(property->GetColorSchemeName(), "Normal");
    // The master took its own reference while setting up the table.
    EXPECT_EQ(RefCount(property), 2u);
    property->Release();
  }
  EXPECT_EQ(master->Disconnect(), 1);
  MasterHolders().fetch_sub(1);
  EXPECT_EQ(master->Release(), 0u) << "the master outlived its last reference";
  return true;
}

// A colour table of the thread's own, which any apartment may make.
inline bool TableRound() {
  IColorTable* table = nullptr;
  EXPECT_EQ(Create(IID_IColorTable, &table), S_OK);
  if (table == nullptr) {
    return false;
  }
  EXPECT_EQ(table->Initialize(), 1);
  ExpectColor(table, WIDE("Dialog"), 7, kDialog7);
  ExpectColor(table, WIDE("List"), 114, kList114);
  EXPECT_EQ(table->Release(), 0u);
  return true;
}

// Waits until both threads have come this far.
inline void MeetTheOther(std::atomic<int>* arrived, int count) {
  arrived->fetch_add(1);
  while (arrived->load() < count) {
    std::this_thread::yield();
  }
}

// One apartment's thread: `rounds` rounds once both threads are ready; then,
// with both apartments still open, whether the library may unload.
inline void RunApartment(int rounds, CanUnloadNowFn canUnloadNow, std::atomic<int>* arrived,
                         ApartmentCounts* counts) {
#ifdef _WIN32
  EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
#endif
  MeetTheOther(arrived, 2);
  for (int round = 0; round < rounds; ++round) {
    if (SingletonRound()) {
      ++counts->singletonsServed;
    } else {
      ++counts->singletonsRefused;
    }
    if (TableRound()) {
      ++counts->tablesMade;
    }
  }
  MeetTheOther(arrived, 4);
  counts->canUnloadAfter = canUnloadNow();
  MeetTheOther(arrived, 6);
#ifdef _WIN32
  CoUninitialize();
#endif
}

}  // namespace two_apartments

// Runs two apartments at once and checks what only both together show: the
// singletons were held by one apartment at a time (the other refused them
// meanwhile), both made every colour table they asked for, and nothing was
// left behind.
inline void RunTwoApartments(int rounds, CanUnloadNowFn canUnloadNow) {
  std::atomic<int> arrived{0};
  ApartmentCounts first;
  ApartmentCounts second;
  std::thread one(two_apartments::RunApartment, rounds, canUnloadNow, &arrived, &first);
  std::thread two(two_apartments::RunApartment, rounds, canUnloadNow, &arrived, &second);
  one.join();
  two.join();
  for (const ApartmentCounts* counts : {&first, &second}) {
    EXPECT_EQ(counts->singletonsServed + counts->singletonsRefused, rounds);
    EXPECT_EQ(counts->tablesMade, rounds);
    EXPECT_EQ(counts->canUnloadAfter, S_OK) << "a reference or lock was left behind";
  }
  EXPECT_GT(first.singletonsServed + second.singletonsServed, 0);
  std::printf(
      "[ apartments ] %d rounds in each of two apartments: singletons served %d and %d "
      "times, refused %d and %d times while the other held them; %d colour tables made\n",
      rounds, first.singletonsServed, second.singletonsServed, first.singletonsRefused,
      second.singletonsRefused, first.tablesMade + second.tablesMade);
}

// The singletons pass from one apartment to the next: refused to a second
// apartment while the first holds a master, handed to it once the first has
// released everything.
inline void CheckSingletonsMoveBetweenApartments() {
  std::atomic<int> step{0};
  auto waitFor = [&step](int wanted) {
    while (step.load() < wanted) {
      std::this_thread::yield();
    }
  };
  std::thread first([&] {
#ifdef _WIN32
    EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
#endif
    IMasterUIConnector* master = nullptr;
    EXPECT_EQ(two_apartments::Create(IID_IMasterUIConnector, &master), S_OK);
    step = 1;
    waitFor(2);
    if (master != nullptr) {
      EXPECT_EQ(master->Release(), 0u);
    }
    step = 3;
#ifdef _WIN32
    CoUninitialize();
#endif
  });
  std::thread second([&] {
#ifdef _WIN32
    EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
#endif
    waitFor(1);
    IMasterUIConnector* master = static_cast<IMasterUIConnector*>(Poison());
    EXPECT_EQ(two_apartments::Create(IID_IMasterUIConnector, &master), RPC_E_WRONG_THREAD)
        << "handed the other apartment's master";
    EXPECT_EQ(master, nullptr);
    step = 2;
    waitFor(3);
    EXPECT_EQ(two_apartments::Create(IID_IMasterUIConnector, &master), S_OK)
        << "the singletons stayed with an apartment that holds none";
    if (master != nullptr) {
      EXPECT_EQ(master->Connect(), 1);
      EXPECT_EQ(master->Release(), 0u);
    }
#ifdef _WIN32
    CoUninitialize();
#endif
  });
  first.join();
  second.join();
}
