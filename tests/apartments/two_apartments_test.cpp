// Two apartments at once in the native build, where ThreadSanitizer watches
// every access: each thread creates and releases the singletons and colour
// tables through the platform layer's COM runtime, which comes back into this
// copy of the library. (The built DLL does the same under Wine in the
// outside tests.)
#ifndef _WIN32

#include <gtest/gtest.h>

#include "connector/com/module_state.h"
#include "connector/module/exports.h"
#include "tests/support/in_proc_server.h"
#include "tests/support/two_apartments.h"

namespace {

TEST(TwoApartments, SingletonsLiveInOneApartmentAtATimeWhileBothMakeColourTables) {
  InProcServer server;
  RunTwoApartments(300, [] { return DllCanUnloadNow(); });
  EXPECT_EQ(g_pMasterUIConnector, nullptr);
  EXPECT_EQ(g_pUIConnector, nullptr);
  EXPECT_EQ(g_pAppUIProperty, nullptr);
  EXPECT_EQ(DllCanUnloadNow(), S_OK) << "a reference or lock was left behind";
}

TEST(TwoApartments, SingletonsMoveToTheNextApartmentOnceAllAreReleased) {
  InProcServer server;
  CheckSingletonsMoveBetweenApartments();
  EXPECT_EQ(g_pMasterUIConnector, nullptr);
  EXPECT_EQ(DllCanUnloadNow(), S_OK) << "a reference or lock was left behind";
}

}  // namespace

#endif  // _WIN32
