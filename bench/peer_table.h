// The peer: a colour query done the straightforward way. The category is
// converted to a std::string with WideCharToMultiByte in the thread's ANSI code
// page and looked up in a std::map of std::maps; a failed query is retried in
// the common category, as the colour table does.
#pragma once

#include <map>
#include <string>

#include "bench/color_source.h"

class PeerTable : public ColorSource {
 public:
  explicit PeerTable(const SchemeColors& scheme);

  int STDMETHODCALLTYPE GetColor(BSTR category, NCAColorIndex index, COLORREF* color) override;

 private:
  bool Lookup(const std::string& category, NCAColorIndex index, COLORREF* color) const;

  std::map<std::string, std::map<int32_t, ColorParam>> m_categories;
};
