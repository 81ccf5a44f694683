#include "connector/text/istring.h"

#include <cstdint>
#include <cstring>

#include "connector/base/heap_memory.h"
#include "connector/text/name_order.h"

// The header of a storage block; the text's bytes and its NUL follow it.
// Blocks are never changed once shared: every change of a value builds a new
// block, so a copy never sees another copy's change.
struct IStringT::Block {
  LONG volatile m_references;  // one for each value that holds the block
  int m_length;                // bytes of text, not counting the NUL

  char* Text() noexcept { return reinterpret_cast<char*>(this + 1); }

  // A block of one reference with room for length bytes and the NUL, which
  // is written; null when the heap has no room.
  static Block* Allocate(int length) noexcept {
    static_assert(sizeof(Block) == kBlockHeaderSize,
                  "GetString finds the text right after the header");
    void* storage = AllocateMemory(sizeof(Block) + static_cast<size_t>(length) + 1);
    if (storage == nullptr) return nullptr;
    Block* block = static_cast<Block*>(storage);
    block->m_references = 1;
    block->m_length = length;
    block->Text()[length] = '\0';
    return block;
  }
};

const char IStringT::s_emptyText[1] = {'\0'};

namespace {

// Pointer values up to 0xFFFF name string resources of the library's module
// instead of text. The module carries no string table, so every such name
// stands for the empty value, and the value is never read as memory.
bool IsResourceId(const void* text) noexcept {
  return reinterpret_cast<uintptr_t>(text) <= 0xFFFF;
}

}  // namespace

IStringT::IStringT() noexcept : m_block(nullptr) {}

IStringT::IStringT(const IStringT& other) noexcept : m_block(other.m_block) {
  if (m_block != nullptr) InterlockedIncrement(&m_block->m_references);
}

IStringT::IStringT(IStringT&& other) noexcept : m_block(other.m_block) {
  other.m_block = nullptr;
}

IStringT& IStringT::operator=(const IStringT& other) noexcept {
  if (other.m_block == m_block) return *this;
  if (other.m_block != nullptr) InterlockedIncrement(&other.m_block->m_references);
  Clear();
  m_block = other.m_block;
  return *this;
}

IStringT& IStringT::operator=(IStringT&& other) noexcept {
  if (&other == this) return *this;
  Clear();
  m_block = other.m_block;
  other.m_block = nullptr;
  return *this;
}

IStringT::~IStringT() { Clear(); }

int IStringT::GetLength() const noexcept {
  return m_block == nullptr ? 0 : m_block->m_length;
}

bool IStringT::IsEmpty() const noexcept { return GetLength() == 0; }

bool IStringT::operator==(const IStringT& other) const noexcept {
  return CompareNames(GetString(), other.GetString()) == 0;
}

bool IStringT::operator!=(const IStringT& other) const noexcept { return !(*this == other); }

bool IStringT::operator==(const char* text) const noexcept {
  return CompareNames(GetString(), text) == 0;
}

bool IStringT::operator!=(const char* text) const noexcept { return !(*this == text); }

bool IStringT::operator<(const IStringT& other) const noexcept {
  return CompareNames(GetString(), other.GetString()) < 0;
}

HRESULT IStringT::Assign(const char* text) noexcept {
  if (text == nullptr || IsResourceId(text)) {
    Clear();
    return S_OK;
  }
  return AssignChars(text, static_cast<int>(std::strlen(text)));
}

HRESULT IStringT::AssignChars(const char* text, int length) noexcept {
  if (length == 0) {
    Clear();
    return S_OK;
  }
  // The new block is filled before the old one is given up, so the text may
  // lie inside the old block, and a failure leaves the value as it was.
  Block* block = Block::Allocate(length);
  if (block == nullptr) {
    return E_OUTOFMEMORY;
  }
  std::memcpy(block->Text(), text, static_cast<size_t>(length));
  Clear();
  m_block = block;
  return S_OK;
}

HRESULT IStringT::Assign(const WCHAR* text) noexcept {
  if (text == nullptr || IsResourceId(text)) {
    Clear();
    return S_OK;
  }
  // First call: the size of the whole conversion with its NUL. An empty
  // text or a failed conversion leaves nothing to hold.
  const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  const int length = size - 1;
  if (length <= 0) {
    Clear();
    return S_OK;
  }
  Block* block = Block::Allocate(length);
  if (block == nullptr) {
    return E_OUTOFMEMORY;
  }
  // Second call, into the room measured (the text and its NUL).
  const int written =
      WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, block->Text(), size, nullptr, nullptr);
  if (written != size) {
    // The text did not convert as it measured (it cannot, for the same text
    // on the same thread): hold nothing rather than unwritten bytes.
    FreeMemory(block);
    Clear();
    return S_OK;
  }
  Clear();
  m_block = block;
  return S_OK;
}

void IStringT::Clear() noexcept {
  Block* block = m_block;
  m_block = nullptr;
  if (block != nullptr && InterlockedDecrement(&block->m_references) == 0) {
    FreeMemory(block);
  }
}
