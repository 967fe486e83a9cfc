// Code points in UTF-16 text: surrogate pairs put together and taken apart. Shared by the
// converters (Unicode.cpp) and the POSIX casing, which both walk text a code point at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::detail {

constexpr bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Appends `c` (at most U+10FFFF) as one code unit or a surrogate pair.
inline void AppendUtf16(char32_t c, std::u16string& out) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// The code point at `pos` (which must be inside `text`), and `pos` moved past it. A surrogate
// pair gives its code point; half a pair comes back as it is, a value in D800-DFFF, for the
// caller to replace or keep.
inline char32_t NextCodePoint(std::u16string_view text, std::size_t& pos) {
  const char32_t c = text[pos++];
  if (IsHighSurrogate(c) && pos < text.size() && IsLowSurrogate(text[pos])) {
    return 0x10000 + ((c - 0xD800) << 10) + (text[pos++] - 0xDC00);
  }
  return c;
}

}  // namespace platform::detail
