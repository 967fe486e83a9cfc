// The shared functions: locale-free number <-> text conversions, plane geometry helpers, UTF-16
// text helpers and thin wrappers over the platform.
//
// Numbers cross every file the tool reads or writes, so their conversions never consult the
// C or C++ locale: they are built on std::from_chars/std::to_chars over a grammar checked here.
// Arithmetic is carried in long double (the x87 extended format with g++ and MinGW on x86) and
// stored as double, as the drawing data has always been computed.
#include "common/MyFunc.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "common/FloatText.h"
#include "platform/System.h"

namespace {

// The double nearest 1e-10, compared against differences taken in long double: a difference of
// exactly that double still counts as the same.
constexpr double kTolerance = 1e-10;

bool IsDecimalDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The value of a hexadecimal digit, or -1.
int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Skips the leading U+0020 blanks and one optional sign; `negative` tells which sign it was.
size_t SkipBlanksAndSign(const String& s, bool& negative) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  negative = false;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  return i;
}

// Length of the hexadecimal prefix at `i` ("$", "x", "X", "0x", "0X"), 0 when there is none
// (a "0" not followed by x or X starts a decimal number).
size_t HexPrefixLength(const String& s, size_t i) {
  if (i >= s.size()) return 0;
  if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') return 1;
  if (s[i] == u'0' && i + 1 < s.size() && (s[i + 1] == u'x' || s[i + 1] == u'X')) return 2;
  return 0;
}

String Widen(const char* first, const char* last) { return String(first, last); }

}  // namespace

// A sign in front of hexadecimal digits applies to the 32-bit pattern: "-$1" is -1 and
// "-$FFFFFFFF" is 1 (two's complement negation, wrapping for $80000000).
int StrToIntZero(const String& s) {
  bool negative = false;
  size_t i = SkipBlanksAndSign(s, negative);
  if (const size_t prefix = HexPrefixLength(s, i); prefix != 0) {
    i += prefix;
    const size_t digitsStart = i;
    uint32_t pattern = 0;
    for (; i < s.size(); ++i) {
      const int d = HexDigitValue(s[i]);
      if (d < 0 || i - digitsStart >= 8) return 0;
      pattern = pattern << 4 | static_cast<uint32_t>(d);
    }
    if (i == digitsStart) return 0;
    if (negative) pattern = 0u - pattern;
    return static_cast<int32_t>(pattern);
  }
  const size_t digitsStart = i;
  // One more than INT_MAX is still needed for INT_MIN; anything above is out of range.
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
  int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (!IsDecimalDigit(s[i])) return 0;
    if (value <= kLimit) value = value * 10 + (s[i] - u'0');
  }
  if (i == digitsStart) return 0;
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int>(value);
}

// StrToIntZero gives 0 both for a number and for want of one; only a text whose digits are all
// zero (decimal, or up to eight hexadecimal after a prefix) is the number 0.
bool TryStrToInt(const String& s, int& v) {
  const int value = StrToIntZero(s);
  if (value == 0) {
    bool negative = false;
    size_t i = SkipBlanksAndSign(s, negative);
    const size_t prefix = HexPrefixLength(s, i);
    i += prefix;
    const size_t digits = s.size() - i;
    if (digits == 0 || (prefix != 0 && digits > 8)) return false;
    for (; i < s.size(); ++i) {
      if (s[i] != u'0') return false;
    }
  }
  v = value;
  return true;
}

String IntToText(int v) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return Widen(buffer, result.ptr);
}

// The grammar is checked here. Most numbers of an exchange file are short decimals, whose
// value follows exactly from their digits: a mantissa below 2^53 and a power of ten up to 1e22
// are both exact doubles, and one IEEE multiplication or division rounds correctly, so the
// result is the nearest double, the same that from_chars gives. This is done only where double
// arithmetic is carried out in double (FLT_EVAL_METHOD 0); x87 extended precision would round
// twice. Any other number is rebuilt, in a buffer on the stack unless the text is long, in the
// plain form that from_chars reads the same way everywhere (no '+', a digit on both sides of the
// point). A value beyond the double range reads as 0; one that underflows reads as from_chars
// gives it (a subnormal, or 0 when from_chars reports it out of range).
double StrToFloatZero(const String& s) {
  const char16_t* p = s.data();
  const char16_t* const end = p + s.size();
  while (p != end && *p == u' ') ++p;
  bool negative = false;
  if (p != end && (*p == u'+' || *p == u'-')) {
    negative = *p == u'-';
    ++p;
  }

  // Up to 19 digits fit the mantissa; it wraps (harmlessly, unsigned) only beyond that, where
  // it is no longer used.
  uint64_t mantissa = 0;
  auto skipDigits = [&] {
    const char16_t* const first = p;
    for (; p != end && IsDecimalDigit(*p); ++p) mantissa = mantissa * 10 + (*p - u'0');
    return first;
  };
  const char16_t* const integerFirst = skipDigits();
  const char16_t* const integerLast = p;
  const char16_t* fractionFirst = p;
  if (p != end && *p == u'.') {
    ++p;
    fractionFirst = skipDigits();
  }
  const char16_t* const fractionLast = p;
  const size_t integerCount = static_cast<size_t>(integerLast - integerFirst);
  const size_t fractionCount = static_cast<size_t>(fractionLast - fractionFirst);
  if (integerCount == 0 && fractionCount == 0) return 0;

  bool exponentNegative = false;
  const char16_t* exponentFirst = p;
  int64_t exponent = 0;  // held below a bound far past any exponent that could matter
  if (p != end && (*p == u'e' || *p == u'E')) {
    ++p;
    if (p != end && (*p == u'+' || *p == u'-')) {
      exponentNegative = *p == u'-';
      ++p;
    }
    exponentFirst = p;
    for (; p != end && IsDecimalDigit(*p); ++p) {
      if (exponent < 100000) exponent = exponent * 10 + (*p - u'0');
    }
    if (p == exponentFirst) return 0;
  }
  const char16_t* const exponentLast = p;
  if (p != end) return 0;

  constexpr bool kDoubleArithmeticIsExact = FLT_EVAL_METHOD == 0;
  constexpr uint64_t kExactMantissaLimit = uint64_t{1} << 53;
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (kDoubleArithmeticIsExact && integerCount + fractionCount <= 19 &&
      mantissa <= kExactMantissaLimit) {
    const int64_t power =
        (exponentNegative ? -exponent : exponent) - static_cast<int64_t>(fractionCount);
    if (power >= -22 && power <= 22) {
      double value = static_cast<double>(mantissa);
      if (power < 0) {
        value /= kPowersOfTen[-power];
      } else {
        value *= kPowersOfTen[power];
      }
      return negative ? -value : value;
    }
  }

  // The rebuilt form is at most one character longer than the text (the "0" before a bare
  // fraction).
  char stackBuffer[64];
  std::string heapBuffer;
  char* number = stackBuffer;
  if (s.size() + 2 > sizeof stackBuffer) {
    heapBuffer.resize(s.size() + 2);
    number = heapBuffer.data();
  }
  size_t n = 0;
  auto copyDigits = [&](const char16_t* first, const char16_t* last) {
    for (; first != last; ++first) number[n++] = static_cast<char>(*first);
  };
  if (negative) number[n++] = '-';
  if (integerCount != 0) {
    copyDigits(integerFirst, integerLast);
  } else {
    number[n++] = '0';
  }
  if (fractionCount != 0) {
    number[n++] = '.';
    copyDigits(fractionFirst, fractionLast);
  }
  if (exponentFirst != exponentLast) {
    number[n++] = 'e';
    if (exponentNegative) number[n++] = '-';
    copyDigits(exponentFirst, exponentLast);
  }

  double value = 0;
  const char* last = number + n;
  const auto result = std::from_chars(number, last, value, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return 0;
  return value;
}

namespace {

// Whether `s` follows the grammar of StrToFloatZero with a value that is too large for a double,
// or is no number at all: the two ways in which StrToFloatZero gives 0 for a text that is not
// the number 0 (or one that rounds to 0). Called only where StrToFloatZero gave 0, so a valid
// text with a digit other than 0 overflowed or underflowed; the decimal exponent of its first
// significant digit tells which.
bool IsZeroForWantOfANumber(const String& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  // The decimal exponent of the first significant digit before the written exponent is added:
  // the number of integer digits after it, or minus its place after the point. Bounded far
  // beyond any double.
  constexpr int64_t kBound = int64_t{1} << 40;
  int64_t leading = 0;
  bool significant = false;
  size_t digits = 0;
  for (; i < s.size() && IsDecimalDigit(s[i]); ++i, ++digits) {
    if (significant) {
      if (leading < kBound) ++leading;
    } else {
      significant = s[i] != u'0';
    }
  }
  if (i < s.size() && s[i] == u'.') {
    ++i;
    for (; i < s.size() && IsDecimalDigit(s[i]); ++i, ++digits) {
      if (significant) continue;
      if (leading > -kBound) --leading;
      significant = s[i] != u'0';
    }
  }
  if (digits == 0) return true;
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
    const size_t first = i;
    for (; i < s.size() && IsDecimalDigit(s[i]); ++i) {
      if (exponent < kBound) exponent = exponent * 10 + (s[i] - u'0');
    }
    if (i == first) return true;
    if (negative) exponent = -exponent;
  }
  if (i != s.size()) return true;
  if (!significant) return false;  // all digits 0: the number 0
  return leading + exponent >= 0;  // too large; below 0 it underflowed to 0, a number
}

}  // namespace

bool TryStrToFloat(const String& s, double& v) {
  const double value = StrToFloatZero(s);
  if (value == 0 && IsZeroForWantOfANumber(s)) return false;
  v = value;
  return true;
}

// The characters come from float_text::Format (common/FloatText.h), which the line builders
// also use to put numbers straight into a line. The point is always the separator: a comma
// would make the settings file and the exchange lines unreadable to StrToFloatZero.
String FloatToText(double v) {
  char buffer[float_text::kMaxLength];
  return Widen(buffer, float_text::Format(v, buffer));
}

void RotatePoint(double x, double y, double ox, double oy, double angle, double& rx, double& ry) {
  constexpr long double kDegreesToRadians = 3.14159265358979L / 180;
  const long double a = angle * kDegreesToRadians;
  const long double c = std::cos(a);
  const long double s = std::sin(a);
  const long double dx = static_cast<long double>(x) - ox;
  const long double dy = static_cast<long double>(y) - oy;
  rx = static_cast<double>((ox + c * dx) - s * dy);
  ry = static_cast<double>((oy + s * dx) + c * dy);
}

// Angles of more than this many turns are first reduced with fmod: the repeated steps would take
// too long, and beyond 2^53 or so a step no longer changes the value at all.
double NormalizeAngle(double a) {
  if (!std::isfinite(a)) return 0;
  constexpr double kStepLimit = 360.0 * 65536;
  if (std::fabs(a) > kStepLimit) a = std::fmod(a, 360.0);
  while (a < 0) a += 360;
  while (a >= 360) a -= 360;
  if (std::fabs(static_cast<long double>(a)) < kTolerance ||
      std::fabs(static_cast<long double>(a) - 360) < kTolerance) {
    a = 0;
  }
  return a;
}

double PointDistance(double x1, double y1, double x2, double y2) {
  const long double dx = static_cast<long double>(x2) - x1;
  const long double dy = static_cast<long double>(y2) - y1;
  return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

bool SameFloat(double a, double b) {
  return std::fabs(static_cast<long double>(a) - b) <= kTolerance;
}

bool SamePoint(double x1, double y1, double x2, double y2) {
  return SameFloat(x1, x2) && SameFloat(y1, y2);
}

int TextLength(const String& s) { return static_cast<int>(s.size()); }

String TextCharAt(const String& s, int index) {
  if (index < 0 || static_cast<size_t>(index) >= s.size()) return String();
  return String(1, s[static_cast<size_t>(index)]);
}

String UpperText(const String& s) {
  if (s.empty()) return String();
  return platform::UpperCaseByLocale(s);
}

int TextPos(const String& sub, const String& s) {
  if (sub.empty() || s.empty()) return -1;
  const size_t pos = s.find(sub);
  return pos == String::npos ? -1 : static_cast<int>(pos);
}

String TextFrom(const String& s, int index) {
  const size_t start = index < 0 ? 0 : static_cast<size_t>(index);
  if (start >= s.size()) return String();
  return s.substr(start);
}

String TextMid(const String& s, int index, int count) {
  if (count <= 0) return String();
  const size_t start = index < 0 ? 0 : static_cast<size_t>(index);
  if (start >= s.size()) return String();
  return s.substr(start, static_cast<size_t>(count));
}

String RemoveBlanks(const String& s) {
  String kept;
  kept.reserve(s.size());
  for (char16_t c : s) {
    if (c != u'\u3000' && c != u' ' && c >= u'\u0020') kept += c;
  }
  return kept;
}

bool IsHalfWidthChar(const String& s) {
  // Ordinal comparison of whole texts: a longer text falls inside a range when its first code
  // unit lies inside it and does not sit on the upper bound.
  const String asciiLow(1, u'\u0020'), asciiHigh(1, u'\u007E');
  const String kanaLow(1, u'\uFF61'), kanaHigh(1, u'\uFF9F');
  return (asciiLow <= s && s <= asciiHigh) || (kanaLow <= s && s <= kanaHigh);
}

int SurrogateKind(const String& s) {
  if (s.empty()) return 0;
  const char16_t c = s[0];
  if (c >= 0xD800 && c <= 0xDBFF) return 1;
  if (c >= 0xDC00 && c <= 0xDFFF) return 2;
  return 0;
}

bool FileExistsSafe(const String& fileName) {
  return !fileName.empty() && platform::FileExists(fileName);
}

bool TryDeleteFile(const String& fileName) {
  return !fileName.empty() && platform::DeleteFile(fileName);
}

bool EscapePressed() { return platform::EscapeKeyDown(); }

// Computed on unsigned 32-bit values so that out-of-range components wrap like the 32-bit
// integer of the host instead of overflowing.
int RGBValue(int r, int g, int b) {
  const uint32_t sum = static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u +
                       static_cast<uint32_t>(b) * 65536u;
  return static_cast<int32_t>(sum);
}
