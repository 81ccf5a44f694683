// ColorMap: a category's colours by index, in ascending signed order, found
// through a table where the indices lie close together and by search where
// they are sparse. Checked against a plain ordered map of the same rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "connector/color/color_map.h"

namespace {

ColorEntry Row(int32_t index, DWORD value) {
  return ColorEntry{static_cast<NCAColorIndex>(index), ColorParam{kFixedColorKind, value}};
}

// Every stored index answers its colour, every other index (around, between
// and far from the stored ones) answers nothing, and the entries come in
// ascending order.
void ExpectSameAs(const ColorMap& colors, const std::vector<ColorEntry>& rows) {
  std::map<int32_t, DWORD> want;
  for (const ColorEntry& row : rows) {
    want[row.index] = row.param.value;
  }
  ASSERT_EQ(colors.Count(), static_cast<int>(want.size()));
  int position = 0;
  for (const auto& entry : want) {
    EXPECT_EQ(colors.EntryAt(position).index, entry.first) << "position " << position;
    ++position;
  }
  std::vector<int64_t> probes = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
  for (const auto& entry : want) {
    for (int64_t around = int64_t{entry.first} - 2; around <= int64_t{entry.first} + 2; ++around) {
      probes.push_back(around);
    }
  }
  for (int64_t probe : probes) {
    if (probe < INT32_MIN || probe > INT32_MAX) {
      continue;
    }
    const int32_t index = static_cast<int32_t>(probe);
    const ColorParam* got = colors.Find(static_cast<NCAColorIndex>(index));
    const auto expected = want.find(index);
    if (expected == want.end()) {
      EXPECT_EQ(got, nullptr) << "index " << index << " is not stored";
    } else if (got == nullptr) {
      ADD_FAILURE() << "index " << index << " is stored but not found";
    } else {
      EXPECT_EQ(got->value, expected->second) << "index " << index;
    }
  }
}

TEST(ColorMapTest, FindsEveryStoredIndexAndNoOther) {
  std::vector<ColorEntry> dense;
  for (int32_t index = 0; index <= 128; index += 3) {
    dense.push_back(Row(index, 0x100u + static_cast<DWORD>(index)));
  }
  // Too far from order to be put right row by row: sorted the other way.
  std::vector<ColorEntry> descending;
  for (int32_t index = 400; index > 0; index -= 2) {
    descending.push_back(Row(index, 0x200u + static_cast<DWORD>(index)));
  }
  const struct {
    const char* shape;
    std::vector<ColorEntry> rows;
  } kCases[] = {
      {"one row", {Row(7, 0x701)}},
      {"dense and ascending", dense},
      {"out of order", {Row(44, 0x44), Row(7, 0x07), Row(128, 0x80), Row(0, 0x00), Row(13, 0x13)}},
      {"negative indices", {Row(-5, 0x105), Row(-1, 0x101), Row(3, 0x3)}},
      {"sparse", {Row(1, 0x1), Row(100000, 0x2), Row(7000000, 0x3)}},
      {"the extremes", {Row(INT32_MIN, 0x1), Row(0, 0x2), Row(INT32_MAX, 0x3)}},
      {"sparse, out of order", {Row(INT32_MAX, 0x3), Row(-70000, 0x1), Row(5, 0x2)}},
      {"descending", descending},
      {"a run without a gap, out of order", {Row(0, 0x2), Row(-2, 0x0), Row(1, 0x3), Row(-1, 0x1)}},
      {"a run at the top", {Row(INT32_MAX - 1, 0x1), Row(INT32_MAX, 0x2)}},
  };
  for (const auto& shape : kCases) {
    SCOPED_TRACE(shape.shape);
    ColorMap colors;
    ASSERT_EQ(colors.Build(CategoryColors{"Category", shape.rows.data(),
                                          static_cast<int32_t>(shape.rows.size())}),
              S_OK);
    ExpectSameAs(colors, shape.rows);
  }
}

TEST(ColorMapTest, BuildingAgainReplacesEverythingTheMapHeld) {
  const std::vector<ColorEntry> wide = {Row(-100, 0x1), Row(0, 0x2), Row(300, 0x3)};
  const std::vector<ColorEntry> narrow = {Row(5, 0x5), Row(6, 0x6)};
  const std::vector<ColorEntry> none;
  ColorMap colors;
  for (const std::vector<ColorEntry>* rows : {&wide, &narrow, &none, &wide}) {
    ASSERT_EQ(colors.Build(
                  CategoryColors{"Category", rows->data(), static_cast<int32_t>(rows->size())}),
              S_OK);
    ExpectSameAs(colors, *rows);
  }
}

}  // namespace
