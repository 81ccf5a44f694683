// The identifiers of the connector class and of the four host interfaces, as
// the public header declares them (CLSID_OVConnector, IID_IMasterUIConnector,
// IID_IUIConnector, IID_IAppUIProperty, IID_IColorTable).
#pragma once

#include "connector/base/platform.h"
#include "ovconnector/ovconnector.h"

// Identifiers are compared byte for byte over their 16 bytes.
bool SameGuid(REFGUID a, REFGUID b) noexcept;
