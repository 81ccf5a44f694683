// The least a DLL can be: no C runtime, only an entry point that accepts
// every notification, and no imports. Loading and freeing it in a fresh
// process is what the first colour of the connector is measured against.
#include <windows.h>

// The linker's default entry point of a DLL, written here in place of the C
// runtime's.
extern "C" BOOL WINAPI DllMainCRTStartup(HINSTANCE, DWORD, LPVOID) {
  return TRUE;
}
