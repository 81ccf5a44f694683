#include "connector/text/inline_narrow_text.h"

void InlineNarrowText::ConvertWithCodePage(const WCHAR* text) noexcept {
  // One call into the room makes the bytes that measuring and then
  // converting would make; text that does not fit fails the call.
  const int size =
      WideCharToMultiByte(CP_THREAD_ACP, 0, text, -1, m_text, kCapacity, nullptr, nullptr);
  m_length = size > 1 ? size - 1 : 0;
}
