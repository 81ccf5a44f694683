// The identifiers of the connector class and of the four host interfaces.
#pragma once

#include "connector/base/platform.h"

extern const CLSID CLSID_OVConnector;       // {692BE9B0-CF1F-4403-BFAA-D6B6205A185D}
extern const IID IID_IUIConnector;          // {0AC4CA1C-5547-411D-80C1-32B61DE2FEE1}
extern const IID IID_IMasterUIConnector;    // {D13DD0EF-91A0-4DB6-9B06-ED57C4692632}
extern const IID IID_IAppUIProperty;        // {9D339B5B-9C4D-4EC7-A36A-0DF5F8C366EF}
extern const IID IID_IColorTable;           // {961CB260-8AEB-4DFD-BFB7-2426911D226A}

// Identifiers are compared byte for byte over their 16 bytes.
bool SameGuid(REFGUID a, REFGUID b) noexcept;
