/*
 * Allocates one block for each BSTR, with the byte count, the characters and the NUL in a row, and
 * hands out a pointer just past the count; the length and free functions step back over the count
 * from there.
 */
#include "pal/bstr.h"

#include <cstring>
#include <new>

namespace {

// The prefix holds the byte count, so the longest BSTR is what a DWORD of
// bytes can count, less the NUL.
constexpr UINT kMaxLength = (0xFFFFFFFFu - sizeof(DWORD) - sizeof(OLECHAR)) / sizeof(OLECHAR);

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  UINT length = 0;
  while (text[length] != 0) ++length;
  return SysAllocStringLen(text, length);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // Checked before any arithmetic, so that the byte count always fits the DWORD prefix.
  if (length > kMaxLength) return nullptr;
  const size_t bytes = static_cast<size_t>(length) * sizeof(OLECHAR);
  void* block = ::operator new(sizeof(DWORD) + bytes + sizeof(OLECHAR), std::nothrow);
  if (block == nullptr) return nullptr;
  const DWORD prefix = static_cast<DWORD>(bytes);
  std::memcpy(block, &prefix, sizeof prefix);
  BSTR result = reinterpret_cast<BSTR>(static_cast<BYTE*>(block) + sizeof(DWORD));
  if (text != nullptr) {
    std::memcpy(result, text, bytes);
  } else {
    std::memset(result, 0, bytes);
  }
  // The NUL is not part of the prefix: 3 characters give a prefix of 6 and a block of 4 + 6 + 2 =
  // 12 bytes.
  result[length] = 0;
  return result;
}

UINT SysStringLen(BSTR text) {
  if (text == nullptr) return 0;
  DWORD prefix;
  std::memcpy(&prefix, reinterpret_cast<BYTE*>(text) - sizeof(DWORD), sizeof prefix);
  return prefix / sizeof(OLECHAR);
}

void SysFreeString(BSTR text) {
  if (text == nullptr) return;
  ::operator delete(reinterpret_cast<BYTE*>(text) - sizeof(DWORD));
}
