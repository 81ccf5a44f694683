// IStringT: the narrow (multibyte, thread ANSI code page) text in which the
// library holds every name. A value type, though its name begins with I as
// interfaces' names do: it is the name the design gives the string type of
// every name, kept so that the code and the design say the same. It is a value whose copies are
// cheap: they share one storage block, whose reference count changes atomically so that copies may
// live on different threads. A shared block never changes: giving a value new text gives it a new
// block, so no copy ever sees another's change; a value that holds its block alone writes new text
// into it when it has room. The empty value owns no storage.
//
// Giving a value new text takes storage, so it answers an HRESULT:
// E_OUTOFMEMORY when there is no room, leaving the value as it was. Copies,
// moves and comparisons cannot fail.
#pragma once

#include <cstdint>
#include <cstring>

#include "connector/base/platform.h"

class IStringT {
 public:
  // The empty value.
  IStringT() noexcept;
  // Shares the other's storage.
  IStringT(const IStringT& other) noexcept;
  // Moves are inline: the name maps move their keys as they shift them.
  IStringT(IStringT&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
  // Self-assignment changes nothing.
  IStringT& operator=(const IStringT& other) noexcept;
  IStringT& operator=(IStringT&& other) noexcept {
    if (&other != this) {
      Block* block = other.m_block;
      other.m_block = nullptr;
      if (m_block != nullptr) Clear();
      m_block = block;
    }
    return *this;
  }
  ~IStringT() {
    if (m_block != nullptr) Clear();
  }

  // Makes the value a copy of the narrow text. Null gives the empty value; so
  // does a value 1..0xFFFF, a string resource id in the pointer's place, which
  // is never read. The text may lie inside this value's own text.
  [[nodiscard]] HRESULT Assign(const char* text) noexcept;
  // Makes the value the conversion of the wide text to the thread's ANSI code
  // page, read up to its first NUL (a BSTR's length prefix is not consulted);
  // null and 1..0xFFFF as for narrow text.
  [[nodiscard]] HRESULT Assign(const WCHAR* text) noexcept;
  // As Assign of wide text, for text already measured: its first `length`
  // units, every one below 0x80, narrowed without reading them first.
  [[nodiscard]] HRESULT AssignAscii(const WCHAR* text, int length) noexcept;

  int GetLength() const noexcept;
  bool IsEmpty() const noexcept;
  // Never null: the empty value answers "". Inline: every query reads it.
  const char* GetString() const noexcept {
    return m_block == nullptr ? s_emptyText
                              : reinterpret_cast<const char*>(m_block) + kBlockHeaderSize;
  }

  // Names compare as CompareNames says (name_order.h): equal exactly when
  // the bytes are.
  bool operator==(const IStringT& other) const noexcept;
  bool operator!=(const IStringT& other) const noexcept;
  // `text` must not be null: a caller that takes names from a host or a
  // host's table tests for null first, where a null name is a failure.
  bool operator==(const char* text) const noexcept;
  bool operator!=(const char* text) const noexcept;
  // CompareNames < 0, the C runtime's multibyte order for well-formed text:
  // the order of the name maps' keys.
  bool operator<(const IStringT& other) const noexcept {
    // One block is one name, and shared blocks are the rule among the keys.
    if (m_block == other.m_block) {
      return false;
    }
    // ASCII characters are single bytes in every code page, so two ASCII
    // names are in the order of their bytes, the shorter one's NUL included.
    if (m_block == nullptr || other.m_block == nullptr || !m_block->m_ascii ||
        !other.m_block->m_ascii) {
      return OtherLess(other);
    }
    const int shorter = m_block->m_length < other.m_block->m_length ? m_block->m_length
                                                                    : other.m_block->m_length;
    const int compared = shorter + 1;
    // A word at a time: a block's storage for text is whole words, at least
    // as many as its text and NUL fill, and the bytes past the shorter
    // one's NUL, which both blocks hold but neither may have written, are
    // masked off.
    const char* left = GetString();
    const char* right = other.GetString();
    for (int at = 0; at < compared; at += 8) {
      const int bytes = compared - at < 8 ? compared - at : 8;
      const uint64_t mask = bytes == 8 ? ~uint64_t{0} : ~(~uint64_t{0} >> (8 * bytes));
      const uint64_t leftWord = OrderedWord(left + at) & mask;
      const uint64_t rightWord = OrderedWord(right + at) & mask;
      if (leftWord != rightWord) {
        return leftWord < rightWord;
      }
    }
    return false;
  }

 private:
  // A storage block, never changed while shared: a header of
  // kBlockHeaderSize bytes followed by room for the chars and their NUL.
  struct Block {
    LONG volatile m_references;  // one for each value that holds the block
    int m_length;                // bytes of text, not counting the NUL
    int m_room;                  // the most bytes of text the block can hold
    int m_ascii;                 // non-zero when every byte of the text is below 0x80

    char* Text() noexcept { return reinterpret_cast<char*>(this + 1); }
    static Block* Allocate(int length) noexcept;
    // Ends the text written at `length` bytes.
    void SetLength(int length) noexcept;
    // Ends text written at `length` bytes that are all ASCII.
    void SetAsciiLength(int length) noexcept {
      Text()[length] = '\0';
      m_length = length;
      m_ascii = 1;
    }
  };
  static const int kBlockHeaderSize = 16;
  // The text of every empty value.
  static const char s_emptyText[1];

  // Makes this value hold a fresh copy of length chars at text (which may lie
  // inside the current text).
  [[nodiscard]] HRESULT AssignChars(const char* text, int length) noexcept;
  // This value's block when no other value shares it and it has room for
  // length chars; otherwise null.
  Block* OwnBlockWithRoom(int length) const noexcept;
  // Room for length chars to be written into: this value's own block when it
  // has the room (see OwnBlockWithRoom), else a new block (null when the heap
  // has none). A new block is not yet held: the caller adopts or frees it.
  Block* RoomFor(int length) const noexcept;
  // operator< for names that are not both ASCII.
  bool OtherLess(const IStringT& other) const noexcept;
  // Eight bytes from `text` as one number, the first byte most significant.
  // One load and one byte swap on the little-endian machines the library
  // is built for.
  static uint64_t OrderedWord(const char* text) noexcept {
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte is the lowest");
    uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return __builtin_bswap64(word);
  }
  // Drops this value's share of its block and makes it empty.
  void Clear() noexcept;

  // Owns one reference on the block that holds the text; null for the empty
  // value (which shares the static "").
  Block* m_block;
};
