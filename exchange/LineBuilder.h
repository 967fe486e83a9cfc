// Building blocks of the lines that TJGdata sends to the host: every value is appended to the
// line in place, preceded by one space, so that a line is built in one string without
// intermediate concatenations.
#pragma once

#include <cstdint>

#include "common/MyFunc.h"

namespace exchange_lines {

// Appends " " and the value as FloatToText writes it.
inline void AppendFloat(String& line, double v) {
  line += u' ';
  line += FloatToText(v);
}

// Appends " " and the value as IntToText writes it.
inline void AppendInt(String& line, int v) {
  line += u' ';
  line += IntToText(v);
}

// Appends the value in upper-case hexadecimal without leading zeros; a negative value is
// written as its 32-bit two's complement (-1 gives FFFFFFFF). The host reads layer groups and
// layers in this form.
inline void AppendHex(String& line, int v) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  auto bits = static_cast<std::uint32_t>(v);
  char16_t buffer[8];
  int n = 0;
  do {
    buffer[n++] = kDigits[bits & 0xFu];
    bits >>= 4;
  } while (bits != 0);
  while (n > 0) line += buffer[--n];
}

}  // namespace exchange_lines
