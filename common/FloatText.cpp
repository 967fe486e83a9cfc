// FloatToText's characters (see FloatText.h).
//
// The text is the value rounded to 15 significant digits. The exact way asks to_chars for those
// 15 digits (d.dddddddddddddde±x), which rounds the binary value correctly and carries a
// rounding overflow into the exponent (999999999999999.9 gives 1.00000000000000e+15).
//
// Most numbers of a drawing have far fewer digits, and the shortest text that reads back as the
// same double is several times cheaper to find. When that shortest text has at most 15
// significant digits, it is also the 15-digit rounding: for a normal double the distance between
// the value and its shortest text is at most half a unit in the last binary place, under 1.2e-16
// of the value, while rounding to 15 digits only moves a value that lies at least 5e-16 of its
// decade away from every 15-digit number. Subnormal doubles have far coarser spacing, so they
// always take the exact way, as do values whose shortest text needs 16 or 17 digits.
#include "common/FloatText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace float_text {

namespace {

constexpr int kDigits = 15;

// The significant digits and the exponent e of d.ddd x 10^e, read from to_chars' scientific
// form; trailing zeros are dropped (at least one digit stays).
struct Decimal {
  char digits[24];
  int count = 0;
  int exponent = 0;
};

void ReadScientific(const char* first, const char* last, Decimal& d) {
  const char* p = first;
  d.count = 0;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  ++p;  // 'e'
  if (p != last && *p == '+') ++p;
  std::from_chars(p, last, d.exponent);
}

char* Append(char* out, const char* s, std::size_t n) {
  std::memcpy(out, s, n);
  return out + n;
}

// Plain notation for e from -4 to 14 (0.ddd x 10^(e+1) with e+1 from -3 to 15), else
// scientific with E, a minus only for a negative exponent, no leading zeros.
char* Lay(bool negative, const Decimal& d, char* out) {
  if (negative) *out++ = '-';
  const int e = d.exponent;
  if (e >= -4 && e <= 14) {
    if (e < 0) {
      *out++ = '0';
      *out++ = '.';
      for (int k = 0; k < -e - 1; ++k) *out++ = '0';
      return Append(out, d.digits, static_cast<std::size_t>(d.count));
    }
    const int integerLength = e + 1;
    if (d.count <= integerLength) {
      out = Append(out, d.digits, static_cast<std::size_t>(d.count));
      for (int k = d.count; k < integerLength; ++k) *out++ = '0';
      return out;
    }
    out = Append(out, d.digits, static_cast<std::size_t>(integerLength));
    *out++ = '.';
    return Append(out, d.digits + integerLength, static_cast<std::size_t>(d.count - integerLength));
  }
  *out++ = d.digits[0];
  if (d.count > 1) {
    *out++ = '.';
    out = Append(out, d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  *out++ = 'E';
  return std::to_chars(out, out + 8, e).ptr;
}

// INF, -INF, NAN and zero; null for every other value.
char* Special(double v, char* out) {
  if (std::isnan(v)) return Append(out, "NAN", 3);
  if (std::isinf(v)) return v < 0 ? Append(out, "-INF", 4) : Append(out, "INF", 3);
  if (v == 0) {
    *out = '0';
    return out + 1;
  }
  return nullptr;
}

}  // namespace

char* FormatExact(double v, char* out) {
  if (char* end = Special(v, out)) return end;
  char buffer[40];
  const double magnitude = std::fabs(v);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific, kDigits - 1);
  Decimal d;
  ReadScientific(buffer, result.ptr, d);
  return Lay(std::signbit(v), d, out);
}

namespace {

// The 15-digit text of a double from 1e-8 up to 1e15, straight from its scaled value, when one
// exists that reads back as the same double; false otherwise. The value is scaled by a power of
// ten p (exact up to 1e22) so that 15 digits stand before the point; the scaled value is within
// a quarter of a unit of the 15-digit integer m sought (its rounding and the value's own
// distance from m x 10^-p are each under 0.12 units), so rounding finds m. The division m / 10^p
// is then correctly rounded, and it gives the value back exactly when m x 10^-p is a text of it.
// Only where double arithmetic is carried out in double: x87 extended precision would round
// twice.
bool ScaledDecimal(double magnitude, Decimal& d) {
  if constexpr (FLT_EVAL_METHOD != 0) return false;
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (!(magnitude >= 1e-8 && magnitude < 1e15)) return false;
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int binaryExponent = static_cast<int>(bits >> 52) - 1023;
  // floor(binaryExponent x log10 2): the decimal exponent, or one less than it.
  const int decimalExponent = (binaryExponent * 1233) >> 12;
  int p = 14 - decimalExponent;
  if (p > 22) return false;
  double scaled = magnitude * kPowersOfTen[p];
  if (scaled >= 1e15) scaled = magnitude * kPowersOfTen[--p];
  const double m = std::floor(scaled + 0.5);
  if (!(m >= 1e14 && m < 1e15) || m / kPowersOfTen[p] != magnitude) return false;
  // The trailing zeros go first, in steps of 8, 4, 2 and 1 (m has at most 14), so that only the
  // significant digits are written.
  auto digits = static_cast<std::uint64_t>(m);
  for (std::uint64_t step : {100000000u, 10000u, 100u, 10u}) {
    if (digits % step == 0) digits /= step;
  }
  d.count = static_cast<int>(std::to_chars(d.digits, d.digits + sizeof d.digits, digits).ptr -
                             d.digits);
  d.exponent = 14 - p;
  return true;
}

}  // namespace

char* Format(double v, char* out) {
  const double magnitude = std::fabs(v);
  if (Decimal d; ScaledDecimal(magnitude, d)) return Lay(v < 0, d, out);
  if (!(magnitude >= DBL_MIN) || magnitude > DBL_MAX) return FormatExact(v, out);
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  Decimal d;
  ReadScientific(buffer, result.ptr, d);
  if (d.count > kDigits) return FormatExact(v, out);
  return Lay(v < 0, d, out);
}

}  // namespace float_text
