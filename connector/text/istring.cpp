#include "connector/text/istring.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "connector/base/hresult_error.h"
#include "connector/text/name_order.h"

// The header of a storage block; the text's bytes and its NUL follow it.
// Blocks are never changed once shared: every change of a value builds a new
// block, so a copy never sees another copy's change.
struct IStringT::Block {
  LONG volatile m_references;  // one for each value that holds the block
  int m_length;                // bytes of text, not counting the NUL

  char* Text() noexcept { return reinterpret_cast<char*>(this + 1); }

  // A block of one reference with room for length bytes and the NUL, which
  // is written; throws E_OUTOFMEMORY. The storage is the nothrow operator
  // new's, so that running out is an answer, not an exception of its own.
  static Block* Allocate(int length) {
    static_assert(sizeof(Block) == kBlockHeaderSize,
                  "GetString finds the text right after the header");
    void* storage =
        ::operator new(sizeof(Block) + static_cast<size_t>(length) + 1, std::nothrow);
    if (storage == nullptr) ThrowHResult(E_OUTOFMEMORY);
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

IStringT::IStringT(const char* text) : m_block(nullptr) {
  if (IsResourceId(text)) return;
  AssignChars(text, static_cast<int>(std::strlen(text)));
}

IStringT::IStringT(const WCHAR* text) : m_block(nullptr) {
  if (IsResourceId(text)) return;
  AssignWide(text);
}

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

IStringT& IStringT::operator=(const char* text) {
  if (text == nullptr) {
    Clear();
    return *this;
  }
  AssignChars(text, static_cast<int>(std::strlen(text)));
  return *this;
}

IStringT& IStringT::operator=(const BSTR& text) {
  if (text == nullptr) {
    Clear();
    return *this;
  }
  AssignWide(text);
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

bool IStringT::operator==(const char* text) const {
  if (text == nullptr) ThrowHResult(E_FAIL);
  return CompareNames(GetString(), text) == 0;
}

bool IStringT::operator!=(const char* text) const { return !(*this == text); }

bool IStringT::operator<(const IStringT& other) const noexcept {
  return CompareNames(GetString(), other.GetString()) < 0;
}

void IStringT::AssignChars(const char* text, int length) {
  if (length == 0) {
    Clear();
    return;
  }
  // The new block is filled before the old one is given up, so the text may
  // lie inside the old block, and a failure leaves the value as it was.
  Block* block = Block::Allocate(length);
  std::memcpy(block->Text(), text, static_cast<size_t>(length));
  Clear();
  m_block = block;
}

void IStringT::AssignWide(const WCHAR* text) {
  // First call: the size of the whole conversion with its NUL. An empty
  // text or a failed conversion leaves nothing to hold.
  const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  const int length = size - 1;
  if (length <= 0) {
    Clear();
    return;
  }
  Block* block = Block::Allocate(length);
  // Second call, into the room measured (the text and its NUL).
  const int written =
      WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, block->Text(), size, nullptr, nullptr);
  if (written != size) {
    // The text did not convert as it measured (it cannot, for the same text
    // on the same thread): hold nothing rather than unwritten bytes.
    ::operator delete(block);
    Clear();
    return;
  }
  Clear();
  m_block = block;
}

void IStringT::Clear() noexcept {
  Block* block = m_block;
  m_block = nullptr;
  if (block != nullptr && InterlockedDecrement(&block->m_references) == 0) {
    ::operator delete(block);
  }
}
