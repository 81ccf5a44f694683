#include "connector/ui/ui_connector_base.h"

#include <cstring>

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/text/istring.h"
#include "connector/ui/owned_ref.h"

CUIConnectorBase::CUIConnectorBase(const CLSID* clsid) noexcept
    : m_clsid(*clsid), m_master(nullptr), m_colorTable(nullptr) {}

CUIConnectorBase::~CUIConnectorBase() {
  if (m_colorTable != nullptr) {
    m_colorTable->Release();
  }
}

int CUIConnectorBase::SetMaster(IMasterUIConnector* master) {
  return GuardValue(0, [&] {
    m_master = master;
    return 1;
  });
}

int CUIConnectorBase::ReleaseColorTable() {
  return GuardValue(0, [&] {
    if (m_colorTable != nullptr) {
      // Cleared before the release, so nothing reached from the table's
      // destruction sees a table being destroyed.
      IColorTable* table = m_colorTable;
      m_colorTable = nullptr;
      table->Release();
    }
    return 1;
  });
}

IMasterUIConnector* CUIConnectorBase::GetMaster() {
  return GuardValue<IMasterUIConnector*>(nullptr, [&] { return m_master; });
}

int CUIConnectorBase::GetClassID(GUID* out) {
  return GuardValue(0, [&] {
    if (out == nullptr) {
      return 0;
    }
    std::memcpy(out, &m_clsid, sizeof(GUID));
    return 1;
  });
}

// The placeholders answer their constant whatever they are given; nothing in
// them can fail, so they need no boundary of their own.
int CUIConnectorBase::Reserved11(int) { return 0; }
int CUIConnectorBase::Reserved14(int, int, int, int) { return 0; }
int CUIConnectorBase::Reserved15(int, int) { return 0; }
int CUIConnectorBase::Reserved16() { return 1; }
int CUIConnectorBase::Reserved17() { return 0; }
int CUIConnectorBase::Reserved18() { return 0; }
int CUIConnectorBase::Reserved19(int) { return 0; }
int CUIConnectorBase::Reserved20() { return 0; }
int CUIConnectorBase::Reserved21(int) { return 0; }
int CUIConnectorBase::Reserved22(int, int) { return 0; }
int CUIConnectorBase::Reserved23(int) { return 0; }
int CUIConnectorBase::Reserved24(int, int, int) { return 0; }
int CUIConnectorBase::Reserved25(int, int) { return 0; }

void CUIConnectorBase::OnColorTableCreated(IColorTable*) {}

IColorTable* CUIConnectorBase::GetColorTable() {
  if (m_colorTable == nullptr) {
    SetUpColorTable();
  }
  if (m_colorTable == nullptr) {
    return nullptr;
  }
  m_colorTable->AddRef();
  return m_colorTable;
}

void CUIConnectorBase::SetUpColorTable() {
  IColorTable* created = nullptr;
  // Comes back into the library's own class factory, which makes a new table
  // for every such request.
  if (FAILED(CoCreateInstance(m_clsid, nullptr, CLSCTX_ALL, IID_IColorTable,
                              reinterpret_cast<void**>(&created))) ||
      created == nullptr) {
    return;
  }
  // Held before it is set up: a request that the set-up itself leads to (a
  // host's property object asking this connector for its table while it
  // names the scheme) is handed this same table instead of making another,
  // which the end of this set-up would then overwrite and lose.
  m_colorTable = created;
  // The set-up's own reference keeps the table alive even if such a request
  // gives the connector's back (ReleaseColorTable) meanwhile.
  created->AddRef();
  OwnedRef<IColorTable> table(created);
  if (table->Initialize() == 0) {
    return;  // held and handed out as it is; Initialize is not tried again
  }
  OnColorTableCreated(table.Get());
  try {
    OwnedRef<IAppUIProperty> property(QueryAppUIProperty());
    if (property.Get() != nullptr) {
      // The copy may throw for lack of memory; the property object is still
      // released on the way out.
      const IStringT scheme(property->GetColorSchemeName());
      if (!scheme.IsEmpty()) {
        table->SetScheme(scheme.GetString());
      }
    }
  } catch (...) {
    // A set-up that failed part-way keeps no table for later requests, which
    // would get it with its scheme never applied. A table that a request
    // made during the set-up took stays that caller's.
    if (m_colorTable == table.Get()) {
      m_colorTable = nullptr;
      table->Release();
    }
    throw;
  }
}

IAppUIProperty* CUIConnectorBase::QueryAppUIProperty() {
  if (m_master == nullptr) {
    return nullptr;
  }
  void* property = nullptr;
  // The master answers S_OK even when it has no property object to give, so
  // only the pointer tells.
  m_master->QueryInterface(IID_IAppUIProperty, &property);
  return static_cast<IAppUIProperty*>(property);
}
