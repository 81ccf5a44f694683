#include "connector/ui/ui_connector_base.h"

#include <cstring>
#include <utility>

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/com/create_sibling.h"
#include "connector/text/istring.h"

CUIConnectorBase::CUIConnectorBase(const CLSID* clsid) noexcept
    : m_clsid(*clsid), m_master(nullptr) {}

CUIConnectorBase::~CUIConnectorBase() = default;

int CUIConnectorBase::SetMaster(IMasterUIConnector* master) noexcept {
  m_master = master;
  return 1;
}

int CUIConnectorBase::ReleaseColorTable() noexcept {
  m_colorTable.Reset();
  return 1;
}

IMasterUIConnector* CUIConnectorBase::GetMaster() noexcept {
  return m_master;
}

int CUIConnectorBase::GetClassID(GUID* out) noexcept {
  if (out == nullptr) {
    return 0;
  }
  std::memcpy(out, &m_clsid, sizeof(GUID));
  return 1;
}

// The placeholders answer their constant whatever they are given.
int CUIConnectorBase::Reserved11(int) noexcept { return 0; }
int CUIConnectorBase::Reserved14(int, int, int, int) noexcept { return 0; }
int CUIConnectorBase::Reserved15(int, int) noexcept { return 0; }
int CUIConnectorBase::Reserved16() noexcept { return 1; }
int CUIConnectorBase::Reserved17() noexcept { return 0; }
int CUIConnectorBase::Reserved18() noexcept { return 0; }
int CUIConnectorBase::Reserved19(int) noexcept { return 0; }
int CUIConnectorBase::Reserved20() noexcept { return 0; }
int CUIConnectorBase::Reserved21(int) noexcept { return 0; }
int CUIConnectorBase::Reserved22(int, int) noexcept { return 0; }
int CUIConnectorBase::Reserved23(int) noexcept { return 0; }
int CUIConnectorBase::Reserved24(int, int, int) noexcept { return 0; }
int CUIConnectorBase::Reserved25(int, int) noexcept { return 0; }

void CUIConnectorBase::OnColorTableCreated(IColorTable*) noexcept {}

HRESULT CUIConnectorBase::GetColorTable(IColorTable** table) noexcept {
  *table = nullptr;
  if (!m_colorTable) {
    OVC_RETURN_IF_FAILED(SetUpColorTable());
  }
  if (m_colorTable) {
    m_colorTable->AddRef();
    *table = m_colorTable.Get();
  }
  return S_OK;
}

HRESULT CUIConnectorBase::SetUpColorTable() noexcept {
  // The factory makes a new table for every such request.
  OwnedRef<IColorTable> created = CreateSibling<IColorTable>(m_clsid, IID_IColorTable);
  if (!created) {
    return S_OK;
  }
  IColorTable* table = created.Get();
  // Held before it is set up: a request that the set-up itself leads to (a
  // host's property object asking this connector for its table while it
  // names the scheme) is handed this same table instead of making another,
  // which the end of this set-up would then overwrite and lose.
  m_colorTable = std::move(created);
  // The set-up's own reference keeps the table alive even if such a request
  // gives the connector's back (ReleaseColorTable) meanwhile.
  table->AddRef();
  const OwnedRef<IColorTable> settingUp(table);
  if (table->Initialize() == 0) {
    return S_OK;  // held and handed out as it is; Initialize is not tried again
  }
  OnColorTableCreated(table);
  const OwnedRef<IAppUIProperty> property(QueryAppUIProperty());
  if (!property) {
    return S_OK;
  }
  IStringT scheme;
  if (FAILED(scheme.Assign(property->GetColorSchemeName()))) {
    // A set-up that failed part-way keeps no table for later requests, which
    // would get it with its scheme never applied. A table that a request
    // made during the set-up took stays that caller's.
    if (m_colorTable.Get() == table) {
      m_colorTable.Reset();
    }
    return E_OUTOFMEMORY;
  }
  if (!scheme.IsEmpty()) {
    table->SetScheme(scheme.GetString());
  }
  return S_OK;
}

IAppUIProperty* CUIConnectorBase::QueryAppUIProperty() noexcept {
  if (m_master == nullptr) {
    return nullptr;
  }
  void* property = nullptr;
  // The master answers S_OK even when it has no property object to give, so
  // only the pointer tells.
  m_master->QueryInterface(IID_IAppUIProperty, &property);
  return static_cast<IAppUIProperty*>(property);
}
