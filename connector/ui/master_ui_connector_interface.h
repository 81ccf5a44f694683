// IMasterUIConnector, the host interface of the master UI connector: declared in the public header, generated from
// include/ovconnector/ovconnector.idl, which holds the method order and
// argument counts of the binary contract. The library's classes implement
// that one declaration.
#pragma once

#include "connector/base/platform.h"
#include "ovconnector/ovconnector.h"
