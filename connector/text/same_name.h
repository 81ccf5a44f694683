// SameName: whether two names are equal as IStringT's multibyte comparison
// decides, asking the C runtime only when the bytes alone cannot tell.
#pragma once

#include "connector/text/istring.h"

// The same bytes are always equal. Different bytes are never equal when both
// texts are ASCII: no code page takes an ASCII byte for the first byte of a
// two-byte character, so the comparison reads ASCII text byte by byte. Any
// other pair goes to the multibyte comparison itself.
bool SameName(const IStringT& left, const IStringT& right) noexcept;
// The same for narrow text that is not held in a value, as IStringT's
// comparison with it: throws HResultError(E_FAIL) for null text.
bool SameName(const IStringT& left, const char* right);
