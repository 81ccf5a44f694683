// OVC_OUT_OF_LINE keeps a function out of the callers it would be inlined
// into: a hot path whose rare road is a call of its own saves and restores
// only the registers that the hot path uses, not those of the rare road.
#pragma once

#if defined(_MSC_VER)
#define OVC_OUT_OF_LINE __declspec(noinline)
#else
#define OVC_OUT_OF_LINE __attribute__((noinline))
#endif
