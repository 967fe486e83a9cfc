// The digits of FloatToText as ASCII, written into a caller's buffer: the fast path that the
// line builders use to put numbers straight into a line, and the exact path that defines the
// result. Both give the same characters for every double; tests compare them over millions.
#pragma once

#include <cstddef>

namespace float_text {

// Room for the longest text: a sign, 15 digits, a point, up to three leading zeros after it,
// or the letter E with a sign and three exponent digits.
inline constexpr std::size_t kMaxLength = 32;

// Writes `v` as FloatToText does (15 significant digits, plain notation for decimal exponents
// -3..15 of 0.ddd x 10^e, else d.dddEx; INF, -INF, NAN; 0 for both zeros) into `out`, which has
// room for kMaxLength characters; returns the end of what was written.
char* Format(double v, char* out);

// The same text, always by rounding the exact binary value to 15 significant digits. Slower;
// Format falls back on it where its shortcut does not hold.
char* FormatExact(double v, char* out);

}  // namespace float_text
