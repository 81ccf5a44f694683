// The floor: the least a query for the category asked about last can do.
// It measures the wide text, compares it with the last category and reads a
// 129-entry array. It answers only that one category.
#pragma once

#include <vector>

#include "bench/color_source.h"

class FloorTable : public ColorSource {
 public:
  // `category` is the one category answered; fixed colours of its rows go
  // into the array, system colours are left out (the floor reads no system
  // colour).
  FloorTable(const WCHAR* name, const CategoryColors& category);

  int STDMETHODCALLTYPE GetColor(BSTR category, NCAColorIndex index, COLORREF* color) override;

 private:
  std::vector<WCHAR> m_lastCategory;  // without its NUL
  COLORREF m_colors[129];
  bool m_present[129];
};
