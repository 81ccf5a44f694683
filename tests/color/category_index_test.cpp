// CategoryIndex answers what a scan of the scheme's categories in stored
// order answers (FindNamedRow), for rows long enough to be indexed: the first
// of two categories of one name, a null name met before the match, and a
// search that moves between rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connector/color/category_index.h"
#include "connector/color/find_category.h"

namespace {

// A scheme of `count` categories named "K0", "K1", ...; the positions in
// `nulls` have a null name and those in `repeats` repeat the name before.
struct Categories {
  Categories(int count, std::vector<int> nulls, std::vector<int> repeats) {
    for (int i = 0; i < count; ++i) {
      texts.push_back("K" + std::to_string(i));
    }
    for (int i : repeats) {
      texts[static_cast<size_t>(i)] = texts[static_cast<size_t>(i - 1)];
    }
    for (const std::string& text : texts) {
      rows.push_back(CategoryColors{text.c_str(), nullptr, 0});
    }
    for (int i : nulls) {
      rows[static_cast<size_t>(i)].name = nullptr;
    }
    scheme = SchemeColors{"Normal", rows.data(), count};
  }
  std::vector<std::string> texts;
  std::vector<CategoryColors> rows;
  SchemeColors scheme;
};

TEST(CategoryIndexTest, AnswersAsTheScanInStoredOrder) {
  const struct {
    const char* what;
    Categories categories;
  } kRows[] = {
      {"plain", Categories(300, {}, {})},
      {"a null name in the middle", Categories(40, {17}, {})},
      {"a null name first", Categories(40, {0}, {})},
      {"repeated names", Categories(40, {}, {5, 30})},
      {"a repeat after a null name", Categories(40, {20}, {10, 25})},
      {"scanned: a few categories", Categories(4, {3}, {2})},
  };
  CategoryIndex index;
  // Twice over, so that the search moves to each row from another.
  for (int round = 0; round < 2; ++round) {
    for (const auto& row : kRows) {
      SCOPED_TRACE(row.what);
      const SchemeColors& scheme = row.categories.scheme;
      std::vector<std::string> names = row.categories.texts;
      names.push_back("absent");
      names.push_back("");
      names.push_back("K1x");
      for (const std::string& name : names) {
        EXPECT_EQ(index.Find(scheme, name.c_str()),
                  FindNamedRow(scheme.rows, scheme.count, name.c_str()))
            << name;
      }
    }
  }
}

}  // namespace
