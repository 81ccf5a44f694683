// IStringT values made from text, for a test's cases and fixtures. No room
// for one is a failure of the test's own set-up, reported here; the value is
// then empty.
#pragma once

#include <gtest/gtest.h>

#include "connector/text/istring.h"

inline IStringT Name(const char* text) {
  IStringT value;
  EXPECT_EQ(value.Assign(text), S_OK) << "no room for a test's name";
  return value;
}

inline IStringT Name(const WCHAR* text) {
  IStringT value;
  EXPECT_EQ(value.Assign(text), S_OK) << "no room for a test's name";
  return value;
}
