#include "connector/text/istring.h"

#include <cstdint>
#include <cstring>

#include "connector/base/heap_memory.h"
#include "connector/text/host_text.h"
#include "connector/text/name_order.h"

namespace {

// Every block has room for at least this many bytes of text and its NUL.
const int kLeastRoom = 16;

}  // namespace

// A block of one reference with room for at least length bytes and the NUL;
// null when the heap has no room. The room is rounded up, so that a value
// given names of about one length again and again keeps its block. The
// caller writes the text, then SetLength.
IStringT::Block* IStringT::Block::Allocate(int length) noexcept {
  static_assert(sizeof(Block) == kBlockHeaderSize,
                "GetString finds the text right after the header");
  static_assert((kLeastRoom & (kLeastRoom - 1)) == 0 && kLeastRoom % 8 == 0,
                "the text's storage is whole words, which the order reads");
  const int room = length | (kLeastRoom - 1);
  void* storage = AllocateMemory(sizeof(Block) + static_cast<size_t>(room) + 1);
  if (storage == nullptr) return nullptr;
  Block* block = static_cast<Block*>(storage);
  block->m_references = 1;
  block->m_room = room;
  return block;
}

void IStringT::Block::SetLength(int length) noexcept {
  char* text = Text();
  text[length] = '\0';
  m_length = length;
  int high = 0;
  for (int at = 0; at < length; ++at) {
    high |= static_cast<unsigned char>(text[at]) & 0x80;
  }
  m_ascii = high == 0;
}

const char IStringT::s_emptyText[1] = {'\0'};

namespace {

// Whether two texts have the same first `length` bytes, compared a word at a
// time here rather than by the C runtime's memcmp: names are short, and the
// runtime's, a call into another DLL, costs more than the comparison.
bool SameBytes(const char* left, const char* right, int length) noexcept {
  int at = 0;
  for (; at + 8 <= length; at += 8) {
    uint64_t leftWord = 0;
    uint64_t rightWord = 0;
    std::memcpy(&leftWord, left + at, sizeof(leftWord));
    std::memcpy(&rightWord, right + at, sizeof(rightWord));
    if (leftWord != rightWord) {
      return false;
    }
  }
  for (; at < length; ++at) {
    if (left[at] != right[at]) {
      return false;
    }
  }
  return true;
}

}  // namespace

IStringT::IStringT() noexcept : m_block(nullptr) {}

IStringT::IStringT(const IStringT& other) noexcept : m_block(other.m_block) {
  if (m_block != nullptr) InterlockedIncrement(&m_block->m_references);
}

IStringT& IStringT::operator=(const IStringT& other) noexcept {
  if (other.m_block == m_block) return *this;
  if (other.m_block != nullptr) InterlockedIncrement(&other.m_block->m_references);
  Clear();
  m_block = other.m_block;
  return *this;
}

int IStringT::GetLength() const noexcept {
  return m_block == nullptr ? 0 : m_block->m_length;
}

bool IStringT::IsEmpty() const noexcept {
  return GetLength() == 0;
}

bool IStringT::operator==(const IStringT& other) const noexcept {
  // Equal exactly when the bytes are: one block, or as many bytes alike.
  if (m_block == other.m_block) {
    return true;
  }
  const int length = GetLength();
  return length == other.GetLength() && SameBytes(GetString(), other.GetString(), length);
}

bool IStringT::operator!=(const IStringT& other) const noexcept {
  return !(*this == other);
}

bool IStringT::operator==(const char* text) const noexcept {
  return SameName(GetString(), text);
}

bool IStringT::operator!=(const char* text) const noexcept {
  return !(*this == text);
}

bool IStringT::OtherLess(const IStringT& other) const noexcept {
  return CompareNames(GetString(), other.GetString()) < 0;
}

HRESULT IStringT::Assign(const char* text) noexcept {
  if (IsEmptyByRule(text)) {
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
  if (Block* own = OwnBlockWithRoom(length)) {
    std::memmove(own->Text(), text, static_cast<size_t>(length));  // the text may lie inside
    own->SetLength(length);
    return S_OK;
  }
  // The new block is filled before the old one is given up, so the text may
  // lie inside the old block, and a failure leaves the value as it was.
  Block* block = Block::Allocate(length);
  if (block == nullptr) {
    return E_OUTOFMEMORY;
  }
  std::memcpy(block->Text(), text, static_cast<size_t>(length));
  block->SetLength(length);
  Clear();
  m_block = block;
  return S_OK;
}

HRESULT IStringT::Assign(const WCHAR* text) noexcept {
  if (IsEmptyByRule(text)) {
    Clear();
    return S_OK;
  }
  // ASCII text converts to the same bytes in every ANSI code page: it is
  // narrowed here, without asking the platform.
  int ascii = 0;
  while (text[ascii] != 0 && text[ascii] < 0x80) {
    ++ascii;
  }
  if (text[ascii] == 0) {
    return AssignAscii(text, ascii);
  }
  // First call: the size of the whole conversion with its NUL. An empty
  // text or a failed conversion leaves nothing to hold.
  const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  const int length = size - 1;
  if (length <= 0) {
    Clear();
    return S_OK;
  }
  Block* block = RoomFor(length);
  if (block == nullptr) {
    return E_OUTOFMEMORY;
  }
  // Second call, into the room measured (the text and its NUL).
  const int written = WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, block->Text(), size, nullptr,
                                          nullptr);
  if (written != size) {
    // The text did not convert as it measured (it cannot, for the same text
    // on the same thread): hold nothing rather than unwritten bytes.
    if (block != m_block) {
      FreeMemory(block);
    }
    Clear();
    return S_OK;
  }
  block->SetLength(length);
  if (block != m_block) {
    Clear();
    m_block = block;
  }
  return S_OK;
}

HRESULT IStringT::AssignAscii(const WCHAR* text, int length) noexcept {
  if (length == 0) {
    Clear();
    return S_OK;
  }
  Block* block = RoomFor(length);
  if (block == nullptr) {
    return E_OUTOFMEMORY;
  }
  char* narrow = block->Text();
  for (int i = 0; i < length; ++i) {
    narrow[i] = static_cast<char>(text[i]);
  }
  block->SetAsciiLength(length);
  if (block != m_block) {
    Clear();
    m_block = block;
  }
  return S_OK;
}

IStringT::Block* IStringT::OwnBlockWithRoom(int length) const noexcept {
  // A block that only this value holds can be held by no other value on any
  // thread, so changing it is seen by nobody.
  return m_block != nullptr && m_block->m_references == 1 && length <= m_block->m_room ? m_block
                                                                                       : nullptr;
}

IStringT::Block* IStringT::RoomFor(int length) const noexcept {
  Block* own = OwnBlockWithRoom(length);
  return own != nullptr ? own : Block::Allocate(length);
}

void IStringT::Clear() noexcept {
  Block* block = m_block;
  m_block = nullptr;
  if (block != nullptr && InterlockedDecrement(&block->m_references) == 0) {
    FreeMemory(block);
  }
}
