#include "connector/module/registration_table.h"

#include "connector/module/registration_description.h"

const char kConnectorDescription[] = OVC_CONNECTOR_DESCRIPTION;

#define OVC_CLASS_KEY "CLSID\\{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}"

// Rows 2 and 3 share their key; rows 1 and 5 share the description. Every
// subkey follows its parent, so deleting backwards empties a key before it
// is deleted.
const RegistrationRow kRegistrationRows[kRegistrationRowCount] = {
    // key                                    value name         data
    {OVC_CLASS_KEY,                           nullptr,           kConnectorDescription},
    {OVC_CLASS_KEY "\\InProcServer32",        nullptr,           nullptr},
    {OVC_CLASS_KEY "\\InProcServer32",        "ThreadingModel",  "Apartment"},
    {OVC_CLASS_KEY "\\ProgID",                nullptr,           "Ledgra.OVConnector"},
    {"Ledgra.OVConnector",                    nullptr,           kConnectorDescription},
    {"Ledgra.OVConnector\\CLSID",             nullptr,           "{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}"},
};
