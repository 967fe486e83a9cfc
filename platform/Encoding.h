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

// Bytes of the ANSI code page to UTF-16: false on bytes that the code page does not define.
bool AnsiToUtf16(std::string_view bytes, std::u16string& out);

// UTF-16 to the ANSI code page; a character that the code page cannot hold becomes '?'.
std::string Utf16ToAnsi(std::u16string_view text);

}  // namespace platform
