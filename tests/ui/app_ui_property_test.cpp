// The application UI property object as the class factory hands it out.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/ui/ui_test_support.h"

namespace {

using AppUIPropertyTest = UiObjectTest;

TEST_F(AppUIPropertyTest, TellsTheSchemeNormalAlwaysFromTheSameText) {
  IAppUIProperty* property = Create<IAppUIProperty>(IID_IAppUIProperty);
  ASSERT_NE(property, nullptr);
  const char* name = property->GetColorSchemeName();
  ASSERT_NE(name, nullptr);
  // Seven bytes take in the terminator, so a longer name that merely begins with "Normal" fails.
  EXPECT_EQ(std::memcmp(name, "Normal", 7), 0) << "got \"" << name << "\"";
  EXPECT_EQ(property->GetColorSchemeName(), name) << "every call answers the same pointer";
  // A result of 0 shows that the test held the only reference and that asking for the name added
  // none.
  EXPECT_EQ(property->Release(), 0u);
}

TEST_F(AppUIPropertyTest, AnswersForItsOwnInterfaceOnly) {
  IAppUIProperty* property = Create<IAppUIProperty>(IID_IAppUIProperty);
  ASSERT_NE(property, nullptr);
  // The master hands this object out, but it does not answer for the master.
  ExpectInterfaces(property, {&IID_IUnknown, &IID_IAppUIProperty},
                   {&IID_IMasterUIConnector, &IID_IUIConnector, &IID_IColorTable,
                    &IID_IClassFactory});
  EXPECT_EQ(property->Release(), 0u);
}

TEST_F(AppUIPropertyTest, PlaceholdersAnswerTheirConstantsWhateverTheyAreGiven) {
  IAppUIProperty* p = Create<IAppUIProperty>(IID_IAppUIProperty);
  ASSERT_NE(p, nullptr);
  // Zero, both signs and the largest int: the answer must not depend on the argument.
  for (int argument : {0, 1, -1, 0x7FFFFFFF}) {
    EXPECT_EQ(p->Reserved04(argument), 0) << "argument " << argument;
  }
  const struct {
    int position;
    // The calling convention is part of a member pointer's type on 32-bit Windows, so it has to be
    // named here for the interface's methods to fit the table.
    int (STDMETHODCALLTYPE IAppUIProperty::*method)();
    // Positions 9 and 20 answer 1 and the other rows 0. Reserved04 takes an argument and
    // Reserved16 has no answer to compare, so both are called outside the table.
    int want;
  } cases[] = {
      {5, &IAppUIProperty::Reserved05, 0},  {6, &IAppUIProperty::Reserved06, 0},
      {7, &IAppUIProperty::Reserved07, 0},  {8, &IAppUIProperty::Reserved08, 0},
      {9, &IAppUIProperty::Reserved09, 1},  {10, &IAppUIProperty::Reserved10, 0},
      {11, &IAppUIProperty::Reserved11, 0}, {12, &IAppUIProperty::Reserved12, 0},
      {13, &IAppUIProperty::Reserved13, 0}, {14, &IAppUIProperty::Reserved14, 0},
      {15, &IAppUIProperty::Reserved15, 0}, {17, &IAppUIProperty::Reserved17, 0},
      {18, &IAppUIProperty::Reserved18, 0}, {19, &IAppUIProperty::Reserved19, 0},
      {20, &IAppUIProperty::Reserved20, 1}, {21, &IAppUIProperty::Reserved21, 0},
      {23, &IAppUIProperty::Reserved23, 0}, {24, &IAppUIProperty::Reserved24, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((p->*c.method)(), c.want) << "method " << c.position;
  }
  p->Reserved16();
  // Checked after all the calls, so a reference added by any one of them would show.
  EXPECT_EQ(RefCount(p), 1u) << "a placeholder changed the object";
  EXPECT_EQ(p->Release(), 0u);
}

}  // namespace
