#include "connector/ui/app_ui_property.h"

#include "connector/base/guids.h"
#include "connector/com/module_state.h"

namespace {

// The scheme every colour table of this application uses; the same text as
// the colour table's default scheme.
const char kColorSchemeName[] = "Normal";

}  // namespace

COVUIProperty::~COVUIProperty() = default;

HRESULT COVUIProperty::QueryInterface(REFIID riid, void** ppv) noexcept {
  // Only its own interface: the master UI connector hands this object out,
  // but this object does not answer for the master.
  return QueryOwnInterface<IAppUIProperty>(this, IID_IAppUIProperty, riid, ppv);
}

ULONG COVUIProperty::AddRef() noexcept {
  return NPComRoot::AddRef();
}

ULONG COVUIProperty::Release() noexcept {
  return ReleaseObject(this, &g_pAppUIProperty);
}

// The placeholders answer their constant whatever they are given.
int COVUIProperty::Reserved04(int) noexcept {
  return 0;
}
int COVUIProperty::Reserved05() noexcept {
  return 0;
}
int COVUIProperty::Reserved06() noexcept {
  return 0;
}
int COVUIProperty::Reserved07() noexcept {
  return 0;
}
int COVUIProperty::Reserved08() noexcept {
  return 0;
}
int COVUIProperty::Reserved09() noexcept {
  return 1;
}
int COVUIProperty::Reserved10() noexcept {
  return 0;
}
int COVUIProperty::Reserved11() noexcept {
  return 0;
}
int COVUIProperty::Reserved12() noexcept {
  return 0;
}
int COVUIProperty::Reserved13() noexcept {
  return 0;
}
int COVUIProperty::Reserved14() noexcept {
  return 0;
}
int COVUIProperty::Reserved15() noexcept {
  return 0;
}
void COVUIProperty::Reserved16() noexcept {}
int COVUIProperty::Reserved17() noexcept {
  return 0;
}
int COVUIProperty::Reserved18() noexcept {
  return 0;
}
int COVUIProperty::Reserved19() noexcept {
  return 0;
}
int COVUIProperty::Reserved20() noexcept {
  return 1;
}
int COVUIProperty::Reserved21() noexcept {
  return 0;
}

const char* COVUIProperty::GetColorSchemeName() noexcept {
  return kColorSchemeName;
}

int COVUIProperty::Reserved23() noexcept {
  return 0;
}
int COVUIProperty::Reserved24() noexcept {
  return 0;
}
