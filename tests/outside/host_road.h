// The whole road of a host through the real COM runtime, once: create the
// master, connect, take the UI connector and its colour table, a run of
// queries over several categories, release and disconnect.
#pragma once

#include <windows.h>

#include "connector/base/guids.h"
#include "connector/com/handles.h"
#include "connector/com/owned_ref.h"
#include "ovconnector/ovconnector.h"

// The queries of a road: known indices of both built-in categories, an index
// that falls back, a category that does not exist, the empty one; and among
// them more categories that no table holds, so that a road names more
// categories than the colour table keeps names of (eight) and every road
// gives kept places to new names, "List" and "Dialog" among them.
struct RoadQuery {
  const wchar_t* category;
  int index;
  COLORREF want;  // 0xDEADBEEF: no colour
};
const RoadQuery kRoadQueries[] = {
    {L"Dialog", 7, 0x007E8385}, {L"Dialog", 104, 0x00FFDEA1}, {L"List", 114, 0x00656A9C},
    {L"List", 1, 0x0094999D},   {L"Dialog", 2, 0xDEADBEEF},   {L"Unknown", 7, 0xDEADBEEF},
    {L"", 7, 0xDEADBEEF},       {L"List", 63, 0x00000000},    {L"Dialog", 119, 0x0098A6D4},
    {L"List", 5, 0xDEADBEEF},   {L"Button", 7, 0xDEADBEEF},   {L"Edit", 7, 0xDEADBEEF},
    {L"Menu", 7, 0xDEADBEEF},   {L"Header", 7, 0xDEADBEEF},   {L"Tab", 7, 0xDEADBEEF},
    {L"Tree", 7, 0xDEADBEEF},   {L"Status", 7, 0xDEADBEEF},
};
const int kRoadQueryKinds = static_cast<int>(sizeof kRoadQueries / sizeof kRoadQueries[0]);

// The categories of kRoadQueries as BSTRs, made once for many roads.
class RoadNames {
 public:
  RoadNames() {
    for (int i = 0; i < kRoadQueryKinds; ++i) {
      m_names[i] = UniqueBstr::Adopt(SysAllocString(kRoadQueries[i].category));
    }
  }

  BSTR operator[](int i) const { return m_names[i].Get(); }

 private:
  UniqueBstr m_names[kRoadQueryKinds];
};

// One road with `queries` colour queries, cycling through kRoadQueries; false
// at the first answer that is wrong. Everything taken is given back, the
// master last, after Disconnect.
inline bool RunHostRoad(const RoadNames& names, int queries) {
  OwnedRef<IMasterUIConnector> master;
  if (CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IMasterUIConnector,
                       master.PutVoid()) != S_OK ||
      !master) {
    return false;
  }
  bool right = master->Connect() == 1;
  {
    OwnedRef<IUIConnector> ui;
    right = right && master->GetUIConnector(ui.Put()) == 1;
    OwnedRef<IColorTable> colors;
    right = right && ui && ui->QueryInterface(IID_IColorTable, colors.PutVoid()) == S_OK && colors;
    for (int i = 0; colors && i < queries; ++i) {
      const RoadQuery& query = kRoadQueries[i % kRoadQueryKinds];
      COLORREF got = 0xDEADBEEF;
      const int found = colors->GetColor(names[i % kRoadQueryKinds],
                                         static_cast<NCAColorIndex>(query.index), &got);
      right = right && found == (query.want != 0xDEADBEEF ? 1 : 0) && got == query.want;
    }
  }
  right = master->Disconnect() == 1 && right;
  return master.Detach()->Release() == 0 && right;
}
