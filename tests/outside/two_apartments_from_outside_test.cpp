// Two apartments at once under the real COM runtime: the registered DLL is
// created from two threads, each in its own single-threaded apartment, as a
// host with two user-interface threads would create it.
#include <windows.h>

#include <gtest/gtest.h>

#include "registered_dll.h"
#include "tests/support/two_apartments.h"

namespace {

using TwoApartments = RegisteredDllTest;

TEST_F(TwoApartments, SingletonsLiveInOneApartmentAtATimeWhileBothMakeColourTables) {
  RunTwoApartments(200, LoadedDllCanUnloadNow);
}

TEST_F(TwoApartments, SingletonsMoveToTheNextApartmentOnceAllAreReleased) {
  CheckSingletonsMoveBetweenApartments();
}

}  // namespace
