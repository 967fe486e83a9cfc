// Text encodings of the platform: UTF-8 and UTF-16 (pure code) and the system's ANSI code page
// (Windows: GetACP; POSIX: 932, or the number in the environment variable M726_CODEPAGE,
// converted through iconv).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Strict UTF-8 to UTF-16: false (and `out` untouched) on malformed input, overlong forms and
// encoded surrogates.
bool Utf8ToUtf16(std::string_view bytes, std::u16string& out);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Convenience for literals and tests: UTF-8 text that is known to be valid.
std::u16string U16(std::string_view utf8);
std::string U8(std::u16string_view text);

// The ANSI code page number in force for this process.
int AnsiCodePage();

// Bytes of the ANSI code page to UTF-16, as Windows converts them without its error flag: a
// byte or pair that the code page does not define becomes the stand-in character that Windows
// gives for it (for code page 932 on POSIX, exactly Windows' own; for another code page that
// iconv refuses, U+FFFD) and the rest is read. False only when the system conversion fails.
bool AnsiToUtf16(std::string_view bytes, std::u16string& out);

// UTF-16 to the ANSI code page; a character that the code page cannot hold becomes '?'. A
// character beyond U+FFFF (a surrogate pair, such as U+20BB7) becomes "??" on Windows, one '?'
// for each of its two UTF-16 units, as WideCharToMultiByte writes it; the POSIX backend writes
// one '?' for the pair. An unpaired surrogate becomes one '?' on both.
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace platform
