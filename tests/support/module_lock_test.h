// The fixture of tests that watch the module lock count: every test starts and
// must end with the module unlocked, so that each one sees the count move by
// itself alone.
#pragma once

#include <gtest/gtest.h>

#include "connector/com/module_state.h"

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ModuleLockCount(), 0) << "a test before this one leaked a lock";
  }
  void TearDown() override { EXPECT_EQ(ModuleLockCount(), 0) << "the test left the module locked"; }
};
