// ColorMap: the colours of one category of one scheme, by colour index in
// ascending signed order, one entry per index. A colour table builds each one
// on the heap and the category map that holds its pointer owns it.
#pragma once

#include <map>

#include "connector/color/color_records.h"

typedef std::map<NCAColorIndex, ColorParam> ColorMap;
