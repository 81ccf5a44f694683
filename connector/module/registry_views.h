// The two views of the registry on 64-bit Windows. HKEY_CLASSES_ROOT\CLSID
// is kept apart for 32-bit and 64-bit programs, so each bitness of the
// library writes and deletes its own class keys without touching the
// other's; the other keys there, the ProgID's among them, are one for both.
#pragma once

// Whether a key under HKEY_CLASSES_ROOT is one for both views.
bool IsSharedBetweenViews(const char* key) noexcept;

// Whether the view of the other bitness holds the key `key` under
// HKEY_CLASSES_ROOT; always false where there is only one view (32-bit
// Windows).
bool OtherViewHoldsKey(const char* key) noexcept;
