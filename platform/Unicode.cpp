// Conversions between UTF-8 and UTF-16 in plain code, shared by every backend. The strict
// decoder is what tells a UTF-8 file or argument from one in the ANSI code page, so it rejects
// everything that is not well-formed UTF-8 rather than repairing it.
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/Encoding.h"
#include "platform/Utf16.h"

namespace platform {

namespace {

using detail::AppendUtf16;
using detail::IsHighSurrogate;
using detail::IsLowSurrogate;

constexpr char32_t kReplacement = 0xFFFD;

// Reads one well-formed UTF-8 sequence at `pos`; on success advances `pos` and returns true.
bool DecodeUtf8CodePoint(std::string_view bytes, std::size_t& pos, char32_t& codePoint) {
  const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byteAt(pos);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  if (bytes.size() - pos < length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = byteAt(pos + i);
    if ((next & 0xC0) != 0x80) return false;
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, encoded surrogates and values past U+10FFFF are not UTF-8.
  if (value < minimum || value > 0x10FFFF || IsHighSurrogate(value) || IsLowSurrogate(value)) {
    return false;
  }
  codePoint = value;
  pos += length;
  return true;
}

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

bool Utf8ToUtf16(std::string_view bytes, std::u16string& out) {
  // A byte never gives more than one code unit (four bytes give two), so one reservation holds
  // the text. The code units gather in a buffer on the stack and are appended a block at a time,
  // so that the text is written once rather than zeroed first; runs of ASCII, nearly everything
  // in an exchange file, are widened eight bytes at a time.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  constexpr std::size_t kWord = sizeof(std::uint64_t);
  std::u16string text;
  text.reserve(bytes.size());
  char16_t buffer[2048];
  std::size_t used = 0;
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (used + kWord > std::size(buffer)) {
      text.append(buffer, used);
      used = 0;
    }
    std::uint64_t word;
    if (bytes.size() - pos >= kWord) {
      std::memcpy(&word, bytes.data() + pos, kWord);
      if ((word & kHighBits) == 0) {
        for (std::size_t i = 0; i < kWord; ++i) {
          buffer[used + i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[pos + i]));
        }
        used += kWord;
        pos += kWord;
        continue;
      }
    }
    char32_t c = 0;
    if (!DecodeUtf8CodePoint(bytes, pos, c)) return false;
    if (c < 0x10000) {
      buffer[used++] = static_cast<char16_t>(c);
    } else {
      c -= 0x10000;
      buffer[used++] = static_cast<char16_t>(0xD800 + (c >> 10));
      buffer[used++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  text.append(buffer, used);
  out = std::move(text);
  return true;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = detail::NextCodePoint(text, pos);
    AppendUtf8(IsHighSurrogate(c) || IsLowSurrogate(c) ? kReplacement : c, out);
  }
  return out;
}

std::u16string U16(std::string_view utf8) {
  // Meant for valid text; a byte that does not start a well-formed sequence still yields
  // U+FFFD instead of losing the rest.
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = 0;
    if (!DecodeUtf8CodePoint(utf8, pos, c)) {
      c = kReplacement;
      ++pos;
    }
    AppendUtf16(c, out);
  }
  return out;
}

std::string U8(std::u16string_view text) { return Utf16ToUtf8(text); }

}  // namespace platform
