// IStringT: the narrow (multibyte, thread ANSI code page) text in which the
// library holds every name. It is a value whose copies are cheap: they share
// one storage block, whose reference count changes atomically so that copies
// may live on different threads. A block never changes once made; giving a
// value new text gives it a new block, so no copy ever sees another's
// change. The empty value owns no storage.
//
// Failures throw HResultError: E_OUTOFMEMORY when storage cannot be obtained
// (the value is then left as it was), E_FAIL for a null narrow text on the
// right of a comparison.
#pragma once

#include "connector/base/platform.h"

class IStringT {
 public:
  // The empty value.
  IStringT() noexcept;
  // Null gives the empty value. A value 1..0xFFFF is a string resource id in
  // the pointer's place; it is never read and gives the empty value.
  IStringT(const char* text);
  // Wide text converted to the thread's ANSI code page; null and 1..0xFFFF as
  // for narrow text.
  explicit IStringT(const WCHAR* text);
  // Shares the other's storage.
  IStringT(const IStringT& other) noexcept;
  IStringT(IStringT&& other) noexcept;
  // Self-assignment changes nothing.
  IStringT& operator=(const IStringT& other) noexcept;
  IStringT& operator=(IStringT&& other) noexcept;
  // Null gives the empty value; the text may lie inside this value's own text.
  IStringT& operator=(const char* text);
  // Null gives the empty value; read up to the first NUL (the length prefix
  // is not consulted), converted as wide text.
  IStringT& operator=(const BSTR& text);
  ~IStringT();

  int GetLength() const noexcept;
  bool IsEmpty() const noexcept;
  // Never null: the empty value answers "". Inline: every query reads it.
  const char* GetString() const noexcept {
    return m_block == nullptr ? s_emptyText
                              : reinterpret_cast<const char*>(m_block) + kBlockHeaderSize;
  }

  // Names compare as CompareNames says (name_order.h): equal exactly when
  // the bytes are, never throwing.
  bool operator==(const IStringT& other) const noexcept;
  bool operator!=(const IStringT& other) const noexcept;
  // Throws HResultError(E_FAIL) for null text.
  bool operator==(const char* text) const;
  bool operator!=(const char* text) const;
  // CompareNames < 0, the C runtime's multibyte order for well-formed text:
  // the order of the name maps' keys.
  bool operator<(const IStringT& other) const noexcept;

 private:
  // A storage block, never changed once made: a header of kBlockHeaderSize
  // bytes followed by m_length + 1 chars.
  struct Block;
  static const int kBlockHeaderSize = 8;
  // The text of every empty value.
  static const char s_emptyText[1];

  // Makes this value hold a fresh copy of length chars at text (which may lie
  // inside the current text); throws E_OUTOFMEMORY leaving the value as it was.
  void AssignChars(const char* text, int length);
  // Makes this value hold the conversion of NUL-terminated wide text.
  void AssignWide(const WCHAR* text);
  // Drops this value's share of its block and makes it empty.
  void Clear() noexcept;

  // Owns one reference on the block that holds the text; null for the empty
  // value (which shares the static "").
  Block* m_block;
};
