// Shared set-up of the colour table tests: a colour table made the way a host
// makes one (a class factory from DllGetClassObject, then CreateInstance for
// IID_IColorTable), with helpers that query it as a host does, with a BSTR.
#pragma once

#include <gtest/gtest.h>

#include "connector/base/guids.h"
#include "connector/module/exports.h"
#include "ovconnector/ovconnector.h"
#include "tests/support/com_test_support.h"
#include "tests/support/host_table.h"
#include "tests/support/module_lock_test.h"
#include "tests/support/test_bstr.h"

// What ColorOf answers for a query that found no colour. It cannot be a real
// colour (the top byte of a COLORREF is 0), and the colour passed in is
// poisoned with it, so the helper also sees that a failed query wrote nothing.
const COLORREF kNoColor = 0xDEADBEEF;

// The colour of an index in a category, or kNoColor; checks on the way that
// GetColor answers exactly 0 or 1 and leaves the colour alone when it fails.
inline COLORREF QueryColor(IColorTable* table, BSTR category, int index) {
  COLORREF color = kNoColor;
  const int result = table->GetColor(category, static_cast<NCAColorIndex>(index), &color);
  EXPECT_TRUE(result == 0 || result == 1) << "got " << result;
  if (result == 0) {
    EXPECT_EQ(color, kNoColor) << "a failed query wrote the colour";
  } else {
    EXPECT_NE(color, kNoColor) << "a query answered 1 without writing a colour";
  }
  return result == 1 ? color : kNoColor;
}

inline COLORREF ColorOf(IColorTable* table, const char* category, int index) {
  const UniqueBstr name = MakeBstr(category);
  return QueryColor(table, name.Get(), index);
}

// Makes colour tables through a class factory, and checks that every test
// leaves the module unlocked.
class ColorTableTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    ASSERT_EQ(DllGetClassObject(CLSID_OVConnector, IID_IClassFactory,
                                reinterpret_cast<void**>(&m_factory)),
              S_OK);
    m_table = NewTable();
    ASSERT_NE(m_table, nullptr);
  }
  void TearDown() override {
    if (m_table != nullptr) {
      EXPECT_EQ(m_table->Release(), 0u) << "the test left a reference on its table";
    }
    if (m_factory != nullptr) {
      m_factory->Release();
    }
    ModuleTest::TearDown();
  }

  // A new table with one reference for the caller, or null.
  IColorTable* NewTable() {
    void* object = Poison();
    const HRESULT result = m_factory->CreateInstance(nullptr, IID_IColorTable, &object);
    EXPECT_EQ(result, S_OK);
    return result == S_OK ? static_cast<IColorTable*>(object) : nullptr;
  }

  COLORREF ColorOf(const char* category, int index) { return ::ColorOf(m_table, category, index); }

  IClassFactory* m_factory = nullptr;
  IColorTable* m_table = nullptr;
};
