// COVColorTable: the colour table that the class factory hands out, one new
// object for every request. It connects CColorTableBase to the built-in
// colour data: the default scheme "Normal", the built-in scheme-name, preload
// and on-demand tables. It adds no state of its own.
#pragma once

#include "connector/color/color_table_base.h"

class COVColorTable : public CColorTableBase {
 public:
  // A new table with no reference yet, or null when there is no room for the
  // object or its names.
  static COVColorTable* Create() noexcept;

 private:
  COVColorTable() noexcept;
};
