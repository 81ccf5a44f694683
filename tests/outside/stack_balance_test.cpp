// Every method of the four interfaces called through its vtable slot with the
// number of 32-bit arguments the host pushes, and the stack pointer compared
// before and after. A stdcall method pops its own arguments: one declared
// with a different count leaves the host's stack off by four bytes a word,
// which corrupts the host silently. Only a call made below the compiler's
// view can see it, hence the thunk.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "connector/base/guids.h"
#include "connector/color/category_cache.h"
#include "ovconnector/ovconnector.h"
#include "registered_dll.h"

// Calls slot `slot` of the object's vtable with `count` words from `words`
// (pushed last to first, then the object, as a stdcall caller does), stores
// in *espChange how far the stack pointer moved across the call (0 when the
// callee popped exactly what was pushed), restores it, and answers EAX.
extern "C" uint32_t StackCheckedCall(void* object, uint32_t slot, uint32_t count,
                                     const uint32_t* words, int32_t* espChange);

// Registers hold what must outlive the call: ESI, EBX, EDI and EBP are callee-saved, so EDI still
// has the old stack pointer when the method returns. With count 2 the loop pushes words[1],
// words[0], then the object, 12 bytes; a method popping 12 gives 0, one popping 8 gives -4, one
// popping 16 gives +4. With count 0 the loop never reads words, so that pointer may be null. ESP
// is reset from EDI before the pops, or they would restore the wrong registers. Nothing after the
// call touches EAX, which carries the method's result out.
asm(".text\n"
    ".globl _StackCheckedCall\n"
    "_StackCheckedCall:\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  pushl %ebx\n"
    "  pushl %esi\n"
    "  pushl %edi\n"
    "  movl 8(%ebp), %esi\n"   // object
    "  movl 12(%ebp), %ebx\n"  // slot
    "  movl 16(%ebp), %ecx\n"  // count
    "  movl 20(%ebp), %edx\n"  // words
    "  movl %esp, %edi\n"      // the stack pointer before the call's pushes
    "1:\n"
    "  testl %ecx, %ecx\n"
    "  jz 2f\n"
    "  decl %ecx\n"
    "  pushl (%edx,%ecx,4)\n"
    "  jmp 1b\n"
    "2:\n"
    "  pushl %esi\n"
    "  movl (%esi), %edx\n"
    "  call *(%edx,%ebx,4)\n"
    "  movl %esp, %ecx\n"
    "  subl %edi, %ecx\n"
    "  movl %edi, %esp\n"
    "  movl 24(%ebp), %edx\n"
    "  movl %ecx, (%edx)\n"
    "  popl %edi\n"
    "  popl %esi\n"
    "  popl %ebx\n"
    "  popl %ebp\n"
    "  ret\n");

namespace {

// Turns a pointer into one argument word. The cast to 32 bits loses nothing because the thunk's
// assembly, and so this test, is 32-bit.
template <class Pointer>
uint32_t Word(Pointer* pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

// A method that must return exactly this value cannot be checked, since its row would count as
// uncompared.
const uint32_t kAnyResult = 0xFFFFFFFF;  // no fixed answer to compare

// One row of a call table. Slots count from zero while the numbers in the method names count from
// one, so Reserved04 sits in slot 3.
struct MethodCall {
  uint32_t slot;
  const char* name;
  // The arguments in declared order, without the object, which the thunk pushes itself. {} means
  // no argument; {0} means one argument of value zero.
  std::vector<uint32_t> words;
  uint32_t result;  // kAnyResult: not compared (counts, pointers, no result)
};

// Calls the rows in order on one object, so each call meets the state left by those before it. The
// object must be the very interface pointer the table describes: the thunk takes its first word as
// the vtable, and another interface's pointer would lead to other methods.
void CallEvery(void* object, const char* interfaceName, uint32_t methodCount,
               const std::vector<MethodCall>& calls) {
  // Together with the slot check below, this proves that slots 0 to methodCount - 1 are each
  // called once. A method added to an interface needs both a new row and a higher count.
  ASSERT_EQ(calls.size(), methodCount) << interfaceName << ": every method is called";
  for (uint32_t i = 0; i < calls.size(); ++i) {
    const MethodCall& call = calls[i];
    // Checked before the call, because a row out of place would send its arguments to another
    // method.
    ASSERT_EQ(call.slot, i) << "the table lists the slots in order";
    // Starts as a value no balanced call gives, so a change that was never stored cannot pass for
    // 0.
    int32_t espChange = 0x55555555;
    const uint32_t result = StackCheckedCall(
        object, call.slot, static_cast<uint32_t>(call.words.size()), call.words.data(), &espChange);
    // Not fatal: the thunk has already put the stack right, so the remaining rows can still run
    // and report.
    EXPECT_EQ(espChange, 0) << interfaceName << "::" << call.name << " (slot " << call.slot << ", "
                            << call.words.size() << " arguments)";
    if (call.result != kAnyResult) {
      EXPECT_EQ(result, call.result) << interfaceName << "::" << call.name;
    }
  }
}

using StackBalanceTest = RegisteredDllTest;

TEST_F(StackBalanceTest, EveryMethodOfTheFourInterfacesPopsExactlyItsArguments) {
  void* object = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_OVConnector, nullptr, CLSCTX_ALL, IID_IMasterUIConnector,
                             &object),
            S_OK);
  auto* master = static_cast<IMasterUIConnector*>(object);
  ASSERT_NE(master, nullptr);
  const uint32_t any = 7;  // for arguments that are ignored
  void* self = nullptr;
  IUIConnector* handedOut[4] = {};
  CallEvery(master, "IMasterUIConnector", 17,
            {
                {0, "QueryInterface", {Word(&IID_IMasterUIConnector), Word(&self)}, S_OK},
                {1, "AddRef", {}, 3},
                {2, "Release", {}, 2},
                {3, "Reserved04", {}, 1},
                {4, "Disconnect", {}, 1},
                {5, "Connect", {}, 1},
                {6, "Reserved07", {any}, 1},
                {7, "IsConnected", {}, 1},
                {8, "GetUIConnector09", {any, Word(&handedOut[0])}, 1},
                {9, "Reserved10", {any}, 0},
                {10, "GetUIConnector", {Word(&handedOut[1])}, 1},
                {11, "GetUIConnector12", {any, Word(&handedOut[2])}, 1},
                {12, "Reserved13", {}, 1},
                {13, "CheckConnected", {}, 1},
                {14, "GetUIConnector15", {any, Word(&handedOut[3])}, 1},
                {15, "Reserved16", {any}, kAnyResult},
                {16, "Reserved17", {}, 0},
            });
  static_cast<IUnknown*>(self)->Release();
  IUIConnector* connector = handedOut[0];
  ASSERT_NE(connector, nullptr);
  for (IUIConnector* one : handedOut) {
    EXPECT_EQ(one, connector);
  }

  void* property = nullptr;
  ASSERT_EQ(master->QueryInterface(IID_IAppUIProperty, &property), S_OK);
  ASSERT_NE(property, nullptr);
  void* propertySelf = nullptr;
  CallEvery(property, "IAppUIProperty", 24,
            {
                {0, "QueryInterface", {Word(&IID_IAppUIProperty), Word(&propertySelf)}, S_OK},
                {1, "AddRef", {}, kAnyResult},
                {2, "Release", {}, kAnyResult},
                {3, "Reserved04", {any}, 0},
                {4, "Reserved05", {}, 0},
                {5, "Reserved06", {}, 0},
                {6, "Reserved07", {}, 0},
                {7, "Reserved08", {}, 0},
                {8, "Reserved09", {}, 1},
                {9, "Reserved10", {}, 0},
                {10, "Reserved11", {}, 0},
                {11, "Reserved12", {}, 0},
                {12, "Reserved13", {}, 0},
                {13, "Reserved14", {}, 0},
                {14, "Reserved15", {}, 0},
                {15, "Reserved16", {}, kAnyResult},
                {16, "Reserved17", {}, 0},
                {17, "Reserved18", {}, 0},
                {18, "Reserved19", {}, 0},
                {19, "Reserved20", {}, 1},
                {20, "Reserved21", {}, 0},
                {21, "GetColorSchemeName", {}, kAnyResult},
                {22, "Reserved23", {}, 0},
                {23, "Reserved24", {}, 0},
            });
  static_cast<IUnknown*>(propertySelf)->Release();
  static_cast<IUnknown*>(property)->Release();

  GUID clsid = {};
  void* connectorSelf = nullptr;
  CallEvery(connector, "IUIConnector", 25,
            {
                {0, "QueryInterface", {Word(&IID_IUIConnector), Word(&connectorSelf)}, S_OK},
                {1, "AddRef", {}, kAnyResult},
                {2, "Release", {}, kAnyResult},
                {3, "SetMaster", {Word(master)}, 1},
                {4, "ReleaseColorTable", {}, 1},
                {5, "GetMaster", {}, Word(master)},
                {6, "GetClassID", {Word(&clsid)}, 1},
                {7, "GetInstanceHandle", {}, Word(GetModuleHandleW(L"OVConnector.dll"))},
                {8, "Reserved09", {any}, 0},
                {9, "Reserved10", {any}, 0},
                {10, "Reserved11", {any}, 0},
                {11, "Reserved12", {any}, 0},
                {12, "Reserved13", {any, any}, 0},
                {13, "Reserved14", {any, any, any, any}, 0},
                {14, "Reserved15", {any, any}, 0},
                {15, "Reserved16", {}, 1},
                {16, "Reserved17", {}, 0},
                {17, "Reserved18", {}, 0},
                {18, "Reserved19", {any}, 0},
                {19, "Reserved20", {}, 0},
                {20, "Reserved21", {any}, 0},
                {21, "Reserved22", {any, any}, 0},
                {22, "Reserved23", {any}, 0},
                {23, "Reserved24", {any, any, any}, 0},
                {24, "Reserved25", {any, any}, 0},
            });
  static_cast<IUnknown*>(connectorSelf)->Release();
  EXPECT_TRUE(SameGuid(clsid, CLSID_OVConnector));

  void* tableObject = nullptr;
  ASSERT_EQ(connector->QueryInterface(IID_IColorTable, &tableObject), S_OK);
  ASSERT_NE(tableObject, nullptr);
  void* tableSelf = nullptr;
  BSTR dialog = SysAllocString(L"Dialog");
  COLORREF color = 0;
  static const SchemeNameEntry kNames[] = {{"Normal", "Normal"}};
  static const SchemeNameTable kNameTable = {kNames, 1};
  CallEvery(tableObject, "IColorTable", 18,
            {
                {0, "QueryInterface", {Word(&IID_IColorTable), Word(&tableSelf)}, S_OK},
                {1, "AddRef", {}, kAnyResult},
                {2, "Release", {}, kAnyResult},
                {3, "Initialize", {}, 1},
                {4, "GetColor", {Word(dialog), 104, Word(&color)}, 1},
                {5, "GetSchemeCount", {}, 1},
                {6, "GetSchemeDisplayName", {0}, kAnyResult},
                {7, "GetSchemeName", {1}, 0},
                {8, "GetSchemeIndex", {Word("Normal")}, 0},
                {9, "GetDefaultScheme", {}, kAnyResult},
                {10, "SetScheme", {Word("Normal")}, 1},
                {11, "GetScheme", {}, kAnyResult},
                {12, "TrimCache", {0}, 0},
                {13, "GetCacheLimit", {}, CategoryCache::kLimit},
                {14, "SetDefaultScheme", {Word("Normal")}, kAnyResult},
                {15, "SetSchemeNameTable", {Word(&kNameTable)}, kAnyResult},
                {16, "SetPreloadTable", {0}, kAnyResult},
                {17, "SetOnDemandTable", {0}, kAnyResult},
            });
  SysFreeString(dialog);
  EXPECT_EQ(color, 0x00FFDEA1u);
  static_cast<IUnknown*>(tableSelf)->Release();
  static_cast<IUnknown*>(tableObject)->Release();

  for (IUIConnector* one : handedOut) {
    one->Release();
  }
  master->Disconnect();
  EXPECT_EQ(master->Release(), 0u);
  EXPECT_EQ(LoadedDllCanUnloadNow(), S_OK);
}

}  // namespace
