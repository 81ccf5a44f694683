#include "connector/module/registration_table.h"

#include "connector/module/registration_description.h"

const char kConnectorDescription[] = OVC_CONNECTOR_DESCRIPTION;
const char kLibraryPath[] = "<the library's own full path>";

#define OVC_CLASS_KEY "CLSID\\{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}"

// The two InProcServer32 rows share their key; the class key and the ProgID
// key share the description. Every subkey follows its parent, so deleting
// backwards empties a key before it is deleted.
const RegistrationRow kRegistrationRows[kRegistrationRowCount] = {
    // key                                    value name         data
    {OVC_CLASS_KEY, nullptr, kConnectorDescription},
    {OVC_CLASS_KEY "\\InProcServer32", nullptr, kLibraryPath},
    {OVC_CLASS_KEY "\\InProcServer32", "ThreadingModel", "Apartment"},
    {OVC_CLASS_KEY "\\ProgID", nullptr, "Ledgra.OVConnector"},
    {"Ledgra.OVConnector", nullptr, kConnectorDescription},
    {"Ledgra.OVConnector\\CLSID", nullptr, "{692BE9B0-CF1F-4403-BFAA-D6B6205A185D}"},
};
