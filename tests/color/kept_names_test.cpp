// KeptNames alone, on the heap, where AddressSanitizer sees every byte past
// its end: a host naming more categories than are kept walks every place,
// wraps round to the first, and finds each kept name's slot again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connector/color/kept_names.h"

namespace {

std::basic_string<WCHAR> Wide(const std::string& text) {
  return std::basic_string<WCHAR>(text.begin(), text.end());
}

TEST(KeptNamesTest, MoreNamesThanAreKeptWrapRoundAndEachIsFoundAgain) {
  auto kept = std::make_unique<KeptNames>();
  std::vector<std::basic_string<WCHAR>> names;
  for (int i = 0; i <= KeptNames::kKept; ++i) {
    names.push_back(Wide("Name" + std::to_string(i)));
  }
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "round " << round << ", name " << i);
      QuerySlot* slot = nullptr;
      ASSERT_EQ(kept->SlotOfHostText(names[i].c_str(), &slot), S_OK);
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(std::string(slot->name.GetString()), "Name" + std::to_string(i));
      // The same text again is the same slot, by each way of asking.
      QuerySlot* again = nullptr;
      ASSERT_EQ(kept->SlotOfHostText(names[i].c_str(), &again), S_OK);
      EXPECT_EQ(again, slot);
    }
  }
  // The last kKept names are all kept: asked backwards, none is converted.
  std::vector<QuerySlot*> slots;
  for (size_t i = names.size() - 1; i >= 1; --i) {
    QuerySlot* slot = nullptr;
    ASSERT_EQ(kept->SlotOfHostText(names[i].c_str(), &slot), S_OK);
    slots.push_back(slot);
  }
  for (size_t a = 0; a < slots.size(); ++a) {
    for (size_t b = a + 1; b < slots.size(); ++b) {
      EXPECT_NE(slots[a], slots[b]) << "two kept names share a slot";
    }
  }
}

TEST(KeptNamesTest, ANameTooLongToKeepHasNoSlot) {
  KeptNames kept;
  const std::basic_string<WCHAR> longName(KeptNames::kWideCapacity, 'x');
  QuerySlot* slot = reinterpret_cast<QuerySlot*>(&kept);
  ASSERT_EQ(kept.SlotOfHostText(longName.c_str(), &slot), S_OK);
  EXPECT_EQ(slot, nullptr) << "the caller converts it itself";
  const std::basic_string<WCHAR> fits(KeptNames::kWideCapacity - 1, 'x');
  ASSERT_EQ(kept.SlotOfHostText(fits.c_str(), &slot), S_OK);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->name.GetLength(), KeptNames::kWideCapacity - 1);
}

}  // namespace
