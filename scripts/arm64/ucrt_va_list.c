/* The C runtime's printf and scanf entry points that take a va_list, as the
 * C++ runtime (libc++) calls them for its streams and number conversions,
 * answered by mingw-w64's own printf and scanf, which are compiled into the
 * image like the rest of the program.
 *
 * On Windows either answer is right. Under Debian's arm64 Wine the C runtime
 * is a Unix library, whose va_list is AAPCS64's record and not Windows' plain
 * pointer, so that a va_list handed to it from a Windows program is read as
 * garbage (an int streamed into an ostringstream ends the process). Defined
 * here, the import libraries' entries for these five are never linked.
 * No header of the C runtime is included: it declares these names as
 * imports, which these definitions replace. */
#include <stdarg.h>
#include <stddef.h>

typedef struct _iobuf FILE;
typedef void* locale_handle;

/* The options bit that asks for C99's snprintf (the length that would have
 * been written); without it a truncated write answers -1. */
#define STANDARD_SNPRINTF_BEHAVIOR 0x0002ULL

int __mingw_vfprintf(FILE*, const char*, va_list);
int __mingw_vfwprintf(FILE*, const wchar_t*, va_list);
int __mingw_vsnprintf(char*, size_t, const char*, va_list);
int __mingw_vsnwprintf(wchar_t*, size_t, const wchar_t*, va_list);
int __mingw_vsscanf(const char*, const char*, va_list);

static int truncated(unsigned long long options, int written, size_t count) {
  return !(options & STANDARD_SNPRINTF_BEHAVIOR) && written >= 0 && count > 0 &&
         (size_t)written >= count;
}

int __stdio_common_vfprintf(unsigned long long options, FILE* stream, const char* format,
                            locale_handle locale, va_list args) {
  (void)options, (void)locale;
  return __mingw_vfprintf(stream, format, args);
}

int __stdio_common_vfwprintf(unsigned long long options, FILE* stream, const wchar_t* format,
                             locale_handle locale, va_list args) {
  (void)options, (void)locale;
  return __mingw_vfwprintf(stream, format, args);
}

int __stdio_common_vsprintf(unsigned long long options, char* buffer, size_t count,
                            const char* format, locale_handle locale, va_list args) {
  (void)locale;
  int written = __mingw_vsnprintf(buffer, count, format, args);
  return truncated(options, written, count) ? -1 : written;
}

int __stdio_common_vswprintf(unsigned long long options, wchar_t* buffer, size_t count,
                             const wchar_t* format, locale_handle locale, va_list args) {
  (void)locale;
  int written = __mingw_vsnwprintf(buffer, count, format, args);
  return truncated(options, written, count) ? -1 : written;
}

int __stdio_common_vsscanf(unsigned long long options, const char* buffer, size_t count,
                           const char* format, locale_handle locale, va_list args) {
  (void)options, (void)count, (void)locale;
  return __mingw_vsscanf(buffer, format, args);
}

/* What a caller through the import (__declspec(dllimport)) reads. */
#define IMPORT(name) void* __imp_##name = (void*)name
IMPORT(__stdio_common_vfprintf);
IMPORT(__stdio_common_vfwprintf);
IMPORT(__stdio_common_vsprintf);
IMPORT(__stdio_common_vswprintf);
IMPORT(__stdio_common_vsscanf);
