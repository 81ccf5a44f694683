// The one definition of each identifier of the public header: <initguid.h>
// turns its DEFINE_GUID lines from declarations into definitions here. The
// platform's own headers come first, so that only ours are defined.
#include "connector/base/platform.h"

#include <initguid.h>

#include "connector/base/guids.h"

#include <cstring>

bool SameGuid(REFGUID a, REFGUID b) noexcept {
  return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
