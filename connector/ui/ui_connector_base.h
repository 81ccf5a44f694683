// CUIConnectorBase: the state and the common methods of the UI connector. It
// keeps the class the connector was made with, an uncounted link back to its
// master, and the colour table it hands out, which it creates through COM on
// first request and sets to the scheme the application UI property object
// names. Identity, reference counting and a few placeholders are the
// concrete class's (COVUIConnector).
#pragma once

#include "connector/base/platform.h"
#include "connector/com/owned_ref.h"
#include "ovconnector/ovconnector.h"

class CUIConnectorBase : public IUIConnector {
 public:
  // Copies the 16 bytes at clsid: the class the colour table is made from.
  explicit CUIConnectorBase(const CLSID* clsid) noexcept;

  CUIConnectorBase(const CUIConnectorBase&) = delete;
  CUIConnectorBase& operator=(const CUIConnectorBase&) = delete;

  // Stores the link as given (null accepted) without a reference.
  int STDMETHODCALLTYPE SetMaster(IMasterUIConnector* master) noexcept override;
  int STDMETHODCALLTYPE ReleaseColorTable() noexcept override;
  // The link as stored; no reference added.
  IMasterUIConnector* STDMETHODCALLTYPE GetMaster() noexcept override;
  int STDMETHODCALLTYPE GetClassID(GUID* out) noexcept override;
  int STDMETHODCALLTYPE Reserved11(int) noexcept override;
  int STDMETHODCALLTYPE Reserved14(int, int, int, int) noexcept override;
  int STDMETHODCALLTYPE Reserved15(int, int) noexcept override;
  int STDMETHODCALLTYPE Reserved16() noexcept override;
  int STDMETHODCALLTYPE Reserved17() noexcept override;
  int STDMETHODCALLTYPE Reserved18() noexcept override;
  int STDMETHODCALLTYPE Reserved19(int) noexcept override;
  int STDMETHODCALLTYPE Reserved20() noexcept override;
  int STDMETHODCALLTYPE Reserved21(int) noexcept override;
  int STDMETHODCALLTYPE Reserved22(int, int) noexcept override;
  int STDMETHODCALLTYPE Reserved23(int) noexcept override;
  int STDMETHODCALLTYPE Reserved24(int, int, int) noexcept override;
  int STDMETHODCALLTYPE Reserved25(int, int) noexcept override;

  virtual ~CUIConnectorBase();
  // A derived connector's hook: runs on a freshly created table once its
  // Initialize succeeded, before the scheme is set. Nothing here overrides it.
  virtual void OnColorTableCreated(IColorTable* table) noexcept;

  // The colour table in *table with one reference added for the caller, or
  // null when none can be created. The first request (and the first after
  // ReleaseColorTable) creates and sets it up; a request made during the
  // set-up gets the table being set up. E_OUTOFMEMORY, with *table null,
  // when the set-up fails part-way (no memory for the scheme name); nothing
  // is held then, so the next request sets a table up afresh.
  [[nodiscard]] HRESULT GetColorTable(IColorTable** table) noexcept;
  // The master's application UI property object with one reference added
  // for the caller, or null (no master, or the master has none).
  IAppUIProperty* QueryAppUIProperty() noexcept;

 protected:
  GUID m_clsid;
  // Not counted: never AddRef'd or released here. The master hands in null
  // before it is destroyed, so the link never outlives the master it names.
  IMasterUIConnector* m_master;
  // Counted: given back by ReleaseColorTable and the destructor. Held as
  // soon as the table is created, before its set-up.
  OwnedRef<IColorTable> m_colorTable;

 private:
  // Creates the table through COM and sets it up; leaves m_colorTable null
  // when it cannot be created, and when the set-up fails (E_OUTOFMEMORY).
  [[nodiscard]] HRESULT SetUpColorTable() noexcept;
};
