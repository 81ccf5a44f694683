// The library stays in memory from the first call of an export until the
// process ends.
//
// The C++ runtime linked into the library takes a thread-local-storage index
// and heap blocks each time the image is loaded and gives neither back when
// it is unloaded. A host that frees unused libraries whenever DllCanUnloadNow
// answers S_OK and loads them again on the next request would run out of
// TLS indices after about a thousand cycles, and its next load would end the
// process. Pinned, a FreeLibrary by the host or the COM runtime only lowers
// the loader's count: the image, and what its runtime took, is kept once and
// reused by every later load.
#pragma once

// Pins the library's own module, once; later calls do nothing. Does not fail
// as far as the caller is concerned: an image that could not be pinned is
// simply unloaded as before.
void KeepModuleLoaded() noexcept;
