// Colour tables as a host obtains them: from the class factory of a
// DllGetClassObject, the library's own when it is linked in, or the export of
// the loaded DLL.
#pragma once

#include "connector/color/color_table_interface.h"

class TableMaker {
 public:
  typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);

  explicit TableMaker(GetClassObjectFn getClassObject) : m_getClassObject(getClassObject) {}

  // A new colour table with one reference for the caller, or null.
  IColorTable* NewColorTable();

  // A new colour table whose Initialize answered 1, or null.
  IColorTable* NewInitializedTable();

 private:
  GetClassObjectFn m_getClassObject;
};
