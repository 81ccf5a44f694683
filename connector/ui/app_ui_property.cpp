#include "connector/ui/app_ui_property.h"

#include "connector/base/boundary.h"
#include "connector/base/guids.h"
#include "connector/com/module_state.h"

namespace {

// The scheme every colour table of this application uses; the same text as
// the colour table's default scheme.
const char kColorSchemeName[] = "Normal";

}  // namespace

COVUIProperty::~COVUIProperty() = default;

HRESULT COVUIProperty::QueryInterface(REFIID riid, void** ppv) {
  // Only its own interface: the master UI connector hands this object out,
  // but this object does not answer for the master.
  return GuardHResult([&] {
    return QueryOwnInterface<IAppUIProperty>(this, IID_IAppUIProperty, riid, ppv);
  });
}

ULONG COVUIProperty::AddRef() {
  return GuardValue<ULONG>(0, [this] { return NPComRoot::AddRef(); });
}

ULONG COVUIProperty::Release() {
  return GuardValue<ULONG>(0, [this] { return ReleaseObject(this, &g_pAppUIProperty); });
}

// The placeholders answer their constant whatever they are given; nothing in
// them can fail, so they need no boundary of their own.
int COVUIProperty::Reserved04(int) { return 0; }
int COVUIProperty::Reserved05() { return 0; }
int COVUIProperty::Reserved06() { return 0; }
int COVUIProperty::Reserved07() { return 0; }
int COVUIProperty::Reserved08() { return 0; }
int COVUIProperty::Reserved09() { return 1; }
int COVUIProperty::Reserved10() { return 0; }
int COVUIProperty::Reserved11() { return 0; }
int COVUIProperty::Reserved12() { return 0; }
int COVUIProperty::Reserved13() { return 0; }
int COVUIProperty::Reserved14() { return 0; }
int COVUIProperty::Reserved15() { return 0; }
void COVUIProperty::Reserved16() {}
int COVUIProperty::Reserved17() { return 0; }
int COVUIProperty::Reserved18() { return 0; }
int COVUIProperty::Reserved19() { return 0; }
int COVUIProperty::Reserved20() { return 1; }
int COVUIProperty::Reserved21() { return 0; }

const char* COVUIProperty::GetColorSchemeName() {
  return GuardValue<const char*>(nullptr, [] { return kColorSchemeName; });
}

int COVUIProperty::Reserved23() { return 0; }
int COVUIProperty::Reserved24() { return 0; }
