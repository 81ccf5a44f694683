#include "bench/reference_rows.h"

#include <cstring>
#include <vector>

#include "tests/support/expected_builtin_colors.h"

// The built-in "Dialog" and "List" rows as the tests expect them, typed
// independently of the library's own tables, so that the peer answers from
// the same data and the benchmark can check that every query it times is
// answered as it should be.

namespace {

std::vector<ColorEntry> RowsOf(const char* category) {
  std::vector<ColorEntry> rows;
  for (const BuiltinRow& row : kBuiltinRows) {
    if (std::strcmp(row.category, category) == 0) {
      rows.push_back(ColorEntry{static_cast<NCAColorIndex>(row.index),
                                ColorParam{row.kind == kSystem ? kSystemColorKind : kFixedColorKind,
                                           row.value}});
    }
  }
  return rows;
}

const std::vector<ColorEntry> kDialogRows = RowsOf("Dialog");
const std::vector<ColorEntry> kListRows = RowsOf("List");

const CategoryColors kCategories[] = {
    {"Dialog", kDialogRows.data(), static_cast<int32_t>(kDialogRows.size())},
    {"List", kListRows.data(), static_cast<int32_t>(kListRows.size())},
};

}  // namespace

const SchemeColors kReferenceScheme = {
    "Normal", kCategories, static_cast<int32_t>(sizeof(kCategories) / sizeof(kCategories[0]))};
