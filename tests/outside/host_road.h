// The whole road of a host through the real COM runtime, once: create the
// master, connect, take the UI connector and its colour table, a run of
// queries over several categories, release and disconnect.
#pragma once

#include <windows.h>

#include "connector/base/guids.h"
#include "connector/color/color_table_interface.h"
#include "connector/ui/master_ui_connector_interface.h"
#include "connector/ui/ui_connector_interface.h"

// The queries of a road: known indices of both built-in categories, an index
// that falls back, a category that does not exist, the empty one.
struct RoadQuery {
  const wchar_t* category;
  int index;
  COLORREF want;  // 0xDEADBEEF: no colour
};
const RoadQuery kRoadQueries[] = {
    {L"Dialog", 7, 0x007E8385},  {L"Dialog", 104, 0x00FFDEA1}, {L"List", 114, 0x00656A9C},
    {L"List", 1, 0x0094999D},    {L"Dialog", 2, 0xDEADBEEF},   {L"Unknown", 7, 0xDEADBEEF},
    {L"", 7, 0xDEADBEEF},        {L"List", 63, 0x00000000},    {L"Dialog", 119, 0x0098A6D4},
    {L"List", 5, 0xDEADBEEF},
};
const int kRoadQueryKinds = static_cast<int>(sizeof kRoadQueries / sizeof kRoadQueries[0]);

// The categories of kRoadQueries as BSTRs, made once for many roads.
class RoadNames {
 public:
  RoadNames() {
    for (int i = 0; i < kRoadQueryKinds; ++i) {
      m_names[i] = SysAllocString(kRoadQueries[i].category);
    }
  }
  ~RoadNames() {
    for (BSTR name : m_names) {
      SysFreeString(name);
    }
  }
  RoadNames(const RoadNames&) = delete;
  RoadNames& operator=(const RoadNames&) = delete;

  BSTR operator[](int i) const { return m_names[i]; }

 private:
  BSTR m_names[kRoadQueryKinds];
};

// One road with `queries` colour queries, cycling through kRoadQueries; false
// at the first answer that is wrong. Everything taken is given back.
inline bool RunHostRoad(const RoadNames& names, int queries) {
  void* object = nullptr;
  if (CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IMasterUIConnector, &object) !=
          S_OK ||
      object == nullptr) {
    return false;
  }
  IMasterUIConnector* master = static_cast<IMasterUIConnector*>(object);
  bool right = master->Connect() == 1;
  IUIConnector* ui = nullptr;
  right = right && master->GetUIConnector(&ui) == 1;
  if (ui != nullptr) {
    void* table = nullptr;
    right = right && ui->QueryInterface(IID_IColorTable, &table) == S_OK && table != nullptr;
    if (table != nullptr) {
      IColorTable* colors = static_cast<IColorTable*>(table);
      for (int i = 0; i < queries; ++i) {
        const RoadQuery& query = kRoadQueries[i % kRoadQueryKinds];
        COLORREF got = 0xDEADBEEF;
        const int found =
            colors->GetColor(names[i % kRoadQueryKinds], static_cast<NCAColorIndex>(query.index), &got);
        right = right && found == (query.want != 0xDEADBEEF ? 1 : 0) && got == query.want;
      }
      colors->Release();
    }
    ui->Release();
  }
  right = master->Disconnect() == 1 && right;
  right = master->Release() == 0 && right;
  return right;
}
