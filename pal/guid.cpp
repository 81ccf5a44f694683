/*
 * Compares GUIDs bytewise, which works because their fields leave no padding.
 */
#include "pal/guid.h"

#include <cstring>

BOOL IsEqualGUID(REFGUID a, REFGUID b) {
  return std::memcmp(&a, &b, sizeof(GUID)) == 0 ? TRUE : FALSE;
}
