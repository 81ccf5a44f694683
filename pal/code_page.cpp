#include "pal/code_page.h"

#include <errno.h>
#include <iconv.h>

#include <cstring>
#include <new>
#include <string>

namespace {

thread_local LCID t_threadLocale = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                            SORT_DEFAULT);

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr const char kUtf16[] = "UTF-16LE";
#else
constexpr const char kUtf16[] = "UTF-16BE";
#endif

// The iconv name of a code page the layer knows, after resolving CP_ACP and
// CP_THREAD_ACP; null for any other.
const char* IconvName(UINT codePage, UINT* resolved) {
  if (codePage == CP_ACP) codePage = 1252;
  if (codePage == CP_THREAD_ACP) {
    codePage = PRIMARYLANGID(LANGIDFROMLCID(t_threadLocale)) == LANG_JAPANESE ? 932 : 1252;
  }
  *resolved = codePage;
  switch (codePage) {
    case 932: return "CP932";
    case 1252: return "CP1252";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
  }
}

bool IsHighSurrogate(WCHAR unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(WCHAR unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Code page 1252 leaves five bytes unassigned; Windows maps each of them to
// the control character of the same number and back, where iconv refuses them.
bool IsUnassigned1252(unsigned value) {
  return value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D;
}

// Runs iconv over the whole input. At each sequence that cannot be converted,
// standIn decides: it answers the bytes to skip and sets *mapped when it has
// put the sequence's own conversion in *text; otherwise the replacement
// stands for the skipped bytes.
template <typename StandInFn>
bool Convert(const char* to, const char* from, const char* input, size_t inputBytes,
             const std::string& replacement, StandInFn standIn, std::string* output,
             bool* replaced) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // Closed on every way out, a failed allocation's exception among them,
  // which the conversion functions answer as a failure.
  struct Closer {
    iconv_t cd;
    ~Closer() { iconv_close(cd); }
  } closer = {cd};
  char* in = const_cast<char*>(input);
  size_t inLeft = inputBytes;
  char chunk[256];
  while (inLeft > 0) {
    char* out = chunk;
    size_t outLeft = sizeof chunk;
    const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
    output->append(chunk, static_cast<size_t>(out - chunk));
    if (rc != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ (not representable, or malformed) or EINVAL (cut short at the
    // end): the code page's replacement stands for the sequence.
    size_t skipBytes = inLeft;
    std::string text;
    bool mapped = false;
    if (errno != EINVAL) skipBytes = standIn(in, inLeft, &text, &mapped);
    if (mapped) {
      output->append(text);
    } else {
      output->append(replacement);
      *replaced = true;
    }
    in += skipBytes;
    inLeft -= skipBytes;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

// Copies the result out as Windows does: the size when asked for it, the
// count when it fits, else 0 with ERROR_INSUFFICIENT_BUFFER.
template <typename Unit>
int Deliver(const Unit* result, size_t count, Unit* buffer, int size) {
  if (count > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (size == 0) return static_cast<int>(count);
  if (count > static_cast<size_t>(size)) {
    std::memcpy(buffer, result, static_cast<size_t>(size) * sizeof(Unit));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, result, count * sizeof(Unit));
  return static_cast<int>(count);
}

}  // namespace

LCID GetThreadLocale() { return t_threadLocale; }

BOOL SetThreadLocale(LCID locale) {
  if (PRIMARYLANGID(LANGIDFROMLCID(locale)) == LANG_NEUTRAL) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  t_threadLocale = locale;
  return TRUE;
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideText, int wideLength,
                        LPSTR narrowText, int narrowSize, LPCSTR defaultChar,
                        LPBOOL usedDefault) try {
  UINT resolved = 0;
  const char* name = IconvName(codePage, &resolved);
  if (wideText == nullptr || wideLength == 0 || wideLength < -1 || narrowSize < 0 ||
      (narrowSize > 0 && narrowText == nullptr) || name == nullptr ||
      (resolved == CP_UTF8 && (defaultChar != nullptr || usedDefault != nullptr))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (flags != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  size_t units = static_cast<size_t>(wideLength);
  if (wideLength == -1) {
    units = 0;
    while (wideText[units] != 0) ++units;
    ++units;  // the NUL is converted too
  }
  std::string replacement = "?";
  if (resolved == CP_UTF8) {
    replacement = "\xEF\xBF\xBD";
  } else if (defaultChar != nullptr) {
    replacement.assign(defaultChar, std::strlen(defaultChar) > 1 ? 2 : 1);
  }
  auto standIn = [resolved](const char* in, size_t left, std::string* text,
                            bool* mapped) -> size_t {
    WCHAR first, second;
    std::memcpy(&first, in, sizeof first);
    if (resolved == 1252 && IsUnassigned1252(first)) {
      text->assign(1, static_cast<char>(first));
      *mapped = true;
      return sizeof(WCHAR);
    }
    if (IsHighSurrogate(first) && left >= 2 * sizeof(WCHAR)) {
      std::memcpy(&second, in + sizeof(WCHAR), sizeof second);
      if (IsLowSurrogate(second)) return 2 * sizeof(WCHAR);
    }
    return sizeof(WCHAR);
  };
  std::string result;
  bool replaced = false;
  if (!Convert(name, kUtf16, reinterpret_cast<const char*>(wideText), units * sizeof(WCHAR),
               replacement, standIn, &result, &replaced)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (usedDefault != nullptr) *usedDefault = replaced ? TRUE : FALSE;
  return Deliver(result.data(), result.size(), narrowText, narrowSize);
} catch (const std::bad_alloc&) {
  // This layer's own working memory ran out: a failure, as Windows reports
  // one, never an exception.
  SetLastError(ERROR_OUTOFMEMORY);
  return 0;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR narrowText, int narrowLength,
                        LPWSTR wideText, int wideSize) try {
  UINT resolved = 0;
  const char* name = IconvName(codePage, &resolved);
  if (narrowText == nullptr || narrowLength == 0 || narrowLength < -1 || wideSize < 0 ||
      (wideSize > 0 && wideText == nullptr) || name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (flags != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const size_t bytes = narrowLength == -1 ? std::strlen(narrowText) + 1
                                          : static_cast<size_t>(narrowLength);
  const WCHAR fallback = resolved == 932 ? 0x30FB : 0xFFFD;
  std::string replacement(reinterpret_cast<const char*>(&fallback), sizeof fallback);
  // A bad byte is replaced on its own, so conversion resumes at the next one.
  auto standIn = [resolved](const char* in, size_t, std::string* text, bool* mapped) -> size_t {
    const unsigned value = static_cast<unsigned char>(*in);
    if (resolved == 1252 && IsUnassigned1252(value)) {
      const WCHAR unit = static_cast<WCHAR>(value);
      text->assign(reinterpret_cast<const char*>(&unit), sizeof unit);
      *mapped = true;
    }
    return 1;
  };
  std::string result;
  bool replaced = false;
  if (!Convert(kUtf16, name, narrowText, bytes, replacement, standIn, &result, &replaced)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string units(result.size() / sizeof(WCHAR), u'\0');
  std::memcpy(&units[0], result.data(), units.size() * sizeof(WCHAR));
  return Deliver(units.data(), units.size(), wideText, wideSize);
} catch (const std::bad_alloc&) {
  SetLastError(ERROR_OUTOFMEMORY);
  return 0;
}
