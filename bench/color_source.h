// The shape of a colour query as a host makes it: through a vtable, with the
// category as a BSTR. The benchmark's own reference implementations (the floor
// and the peer) answer through it, so that every subject is called the same
// way as IColorTable::GetColor.
#pragma once

#include "connector/color/color_records.h"

class ColorSource {
 public:
  virtual int STDMETHODCALLTYPE GetColor(BSTR category, NCAColorIndex index, COLORREF* color) = 0;
  virtual ~ColorSource() = default;
};
