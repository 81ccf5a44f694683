// BSTR, the length-prefixed wide text of COM: a 4-byte count of bytes sits
// just before the characters, and a NUL just after them. The BSTR pointer
// designates the first character.
#pragma once

#include "pal/types.h"

// SysAllocString: a new BSTR holding a copy of the NUL-terminated text;
// null for null text or when memory is short.
BSTR SysAllocString(const OLECHAR* text);
// SysAllocStringLen: a new BSTR of length characters, copied from text when it
// is not null (embedded NULs included) and zero-filled otherwise, followed by
// a NUL; null when memory is short.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// SysStringLen: the length in characters from the prefix (embedded NULs
// counted); 0 for null.
UINT SysStringLen(BSTR text);
// SysFreeString: frees a BSTR from SysAllocString*; null is allowed.
void SysFreeString(BSTR text);
