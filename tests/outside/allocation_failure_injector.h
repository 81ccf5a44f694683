// Out of memory as a host's process meets it: the loaded DLL's calls of the C
// runtime's, the heap's and OLE Automation's allocation functions fail,
// whether the library itself makes them or a runtime linked into it. They are
// failed in the DLL's import address table, after LoadLibraryW, so the code
// under test is the code that ships. Calls from the test program and from
// other DLLs are never failed.
#pragma once

#include <windows.h>

// Redirects the allocation functions that `dll` imports through the injector,
// which lets them through until a FailingAllocations is armed. Answers how
// many imports were redirected: 0 means nothing of the DLL can be failed.
int InjectAllocationFailuresInto(HMODULE dll);

// While it lives, the DLL's allocations are counted and fail as it says: none
// (counted only), every one, or only the n-th since it was armed. A failed
// allocation answers as the real one does when memory is out (null, with
// errno ENOMEM from the C runtime's). One is armed at a time; it may be read
// from any thread.
class FailingAllocations {
 public:
  enum Which { kNone, kEvery, kOnlyNth };

  explicit FailingAllocations(Which which, long nth = 0);
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // The DLL's allocation calls since arming, and how many of them failed.
  long Calls() const;
  long Failed() const;
};
