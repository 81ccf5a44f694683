/*
 * Gets colour tables through a class factory, and hands out null instead of a table that could not
 * be created or initialized.
 */
#include "bench/table_maker.h"

#include "connector/base/guids.h"

IColorTable* TableMaker::NewColorTable() {
  IClassFactory* factory = nullptr;
  if (FAILED(m_getClassObject(CLSID_OVConnector, IID_IClassFactory,
                              reinterpret_cast<void**>(&factory)))) {
    return nullptr;
  }
  void* table = nullptr;
  const HRESULT created = factory->CreateInstance(nullptr, IID_IColorTable, &table);
  // The factory is released whether or not the creation succeeded; the table has a reference of
  // its own.
  factory->Release();
  return SUCCEEDED(created) ? static_cast<IColorTable*>(table) : nullptr;
}

IColorTable* TableMaker::NewInitializedTable() {
  IColorTable* table = NewColorTable();
  if (table != nullptr && table->Initialize() != 1) {
    // The caller gets only null, so the reference has to be given back here.
    table->Release();
    return nullptr;
  }
  return table;
}
