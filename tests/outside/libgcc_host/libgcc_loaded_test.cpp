// This program is a host as the MinGW compiler makes one without -static:
// the C++ runtime and libgcc come from their DLLs, which the process loads
// before the library. The library's answers must not depend on what else is
// loaded in its host.
#include <windows.h>

#include <gtest/gtest.h>

TEST(MinGWDynamicHost, HasLibgccsDllLoadedBeforeTheLibrary) {
  EXPECT_NE(GetModuleHandleW(L"libgcc_s_dw2-1.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"OVConnector.dll"), nullptr);
}
