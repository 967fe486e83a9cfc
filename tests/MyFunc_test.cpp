// Tests of the shared functions: tables of hard cases for the number <-> text conversions
// (boundaries, rounding carries, overflow, grammar edges), the geometry helpers, the UTF-16 text
// helpers and the platform wrappers on a real scratch folder.
#include "common/MyFunc.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <locale>
#include <random>
#include <string>

#include "platform/Encoding.h"
#include "platform/System.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::U16;
using platform::U8;

constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN compares unequal to everything, itself included, so it cannot stand as an expected value
// under EXPECT_EQ. The tests use it only as an input and to pre-fill results that a function must
// overwrite.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---------------------------------------------------------------------------------------------
// StrToIntZero / IntToText

struct IntCase {
  const char16_t* text;
  // 0 is both the value of a text such as "0" and the answer for a text that is refused, so a row
  // with 0 cannot tell the two apart.
  int expected;
};

// Leading spaces are skipped, but tabs, ideographic spaces and trailing blanks spoil the number.
// The limit of eight hexadecimal digits counts leading zeros: "$00000001" reads as 1, "$000000001"
// as 0, while a decimal may have as many as it likes. A sign negates the 32-bit pattern after it
// is read: "-$FFFFFFFF" is -(-1) = 1, and "-$80000000" wraps back to INT32_MIN.
TEST(StrToIntZero, ReadsExactlyItsGrammar) {
  const IntCase cases[] = {
      {u"0", 0},
      {u"42", 42},
      {u"+42", 42},
      {u"-42", -42},
      {u"007", 7},
      {u"   12", 12},
      {u" -5", -5},
      {u"2147483647", INT32_MAX},
      {u"-2147483648", INT32_MIN},
      {u"0000000000002147483647", INT32_MAX},
      // decimal values beyond 32 bits
      {u"2147483648", 0},
      {u"-2147483649", 0},
      {u"99999999999999999999999", 0},
      // hexadecimal forms, a 32-bit pattern of at most eight digits
      {u"$1F", 31},
      {u"$ff", 255},
      {u"x10", 16},
      {u"X10", 16},
      {u"0x10", 16},
      {u"0XaB", 171},
      {u"$7FFFFFFF", INT32_MAX},
      {u"$80000000", INT32_MIN},
      {u"$FFFFFFFF", -1},
      {u"$00000001", 1},
      {u"  $10", 16},
      // a sign applies to the pattern
      {u"-$1", -1},
      {u"+$1", 1},
      {u"-0x10", -16},
      {u"-$FFFFFFFF", 1},
      {u"-$80000000", INT32_MIN},
      // not numbers
      {u"", 0},
      {u" ", 0},
      {u"-", 0},
      {u"+", 0},
      {u"$", 0},
      {u"x", 0},
      {u"0x", 0},
      {u"-$", 0},
      {u"$123456789", 0},
      {u"$000000001", 0},
      {u"$FG", 0},
      {u"12 ", 0},
      {u"\t12", 0},
      {u"12\t", 0},
      {u"\u300012", 0},
      {u"1,000", 0},
      {u"1.0", 0},
      {u"1e3", 0},
      {u"--1", 0},
      {u"+-1", 0},
      {u"- 1", 0},
      {u"00x1", 0},
      {u"0$1", 0},
      {u"\uFF11\uFF12", 0},  // full-width digits
      {u"12a", 0},
  };
  for (const IntCase& c : cases) {
    // U8 makes the UTF-16 text readable in a failure message, and the quotes show the blanks at
    // its ends, which are what several rows differ by.
    EXPECT_EQ(StrToIntZero(c.text), c.expected) << '"' << U8(c.text) << '"';
  }
}

// INT32_MIN is the hard row: its magnitude, 2147483648, does not fit an int, so code that negates
// first and writes the digits afterwards would overflow.
TEST(IntToText, WritesPlainDecimal) {
  const struct {
    int value;
    const char16_t* expected;
  } cases[] = {
      {0, u"0"},        {7, u"7"},
      {-7, u"-7"},      {1000000, u"1000000"},
      {INT32_MAX, u"2147483647"}, {INT32_MIN, u"-2147483648"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntToText(c.value), c.expected);
    // Reading the text back ties the two functions together: a written number that the reader
    // refused would come back as 0.
    EXPECT_EQ(StrToIntZero(IntToText(c.value)), c.value);
  }
}

// ---------------------------------------------------------------------------------------------
// StrToFloatZero

struct FloatReadCase {
  const char16_t* text;
  // Compared exactly, without a tolerance, so the reader must land on the same double as the
  // literal. As -0.0 equals 0.0, the sign of a zero goes unnoticed in this table.
  double expected;
};

// One digit on either side of the point is enough, so "5." and ".5" are numbers and "." is not; an
// "e" must have digits after it. A value too large gives 0, not infinity or DBL_MAX. Leading zeros
// in an exponent do not count towards its size: "1e0000000000000000000000001" is 10. The words
// "inf" and "nan" must be refused even though std::from_chars accepts them.
TEST(StrToFloatZero, ReadsExactlyItsGrammar) {
  const FloatReadCase cases[] = {
      {u"0", 0},
      {u"1", 1},
      {u"-1", -1},
      {u"+1.5", 1.5},
      {u"   2.25", 2.25},
      {u"5.", 5},
      {u".5", 0.5},
      {u"-.5", -0.5},
      {u"1e3", 1000},
      {u"1E3", 1000},
      {u"1e+3", 1000},
      {u"1e-3", 0.001},
      {u"2.5E-3", 0.0025},
      {u".5e1", 5},
      {u"5.e1", 50},
      {u"0.1", 0.1},
      {u"0.30000000000000004", 0.30000000000000004},
      {u"123456789012345678", 123456789012345678.0},
      {u"1.7976931348623157e308", DBL_MAX},
      {u"-1.7976931348623157e308", -DBL_MAX},
      {u"2.2250738585072014e-308", DBL_MIN},
      {u"00001.5000", 1.5},
      {u"1e0000000000000000000000001", 10},
      // beyond the double range
      {u"1e400", 0},
      {u"-1e400", 0},
      {u"1.8e308", 0},
      // not numbers
      {u"", 0},
      {u" ", 0},
      {u".", 0},
      {u"-", 0},
      {u"+", 0},
      {u"-.", 0},
      {u"e5", 0},
      {u".e5", 0},
      {u"1e", 0},
      {u"1e+", 0},
      {u"1e-", 0},
      {u"1.5 ", 0},
      {u"\t1.5", 0},
      {u"1,5", 0},
      {u"1,000.5", 0},
      {u"1.2.3", 0},
      {u"1e2.5", 0},
      {u"inf", 0},
      {u"INF", 0},
      {u"-inf", 0},
      {u"nan", 0},
      {u"NAN", 0},
      {u"infinity", 0},
      {u"0x1p3", 0},
      {u"$10", 0},
      {u"1d3", 0},
      {u"--1", 0},
      {u"\uFF11.\uFF15", 0},  // full-width digits
      {u"1\uFF0E5", 0},       // full-width point
      {u"\u30001", 0},
  };
  for (const FloatReadCase& c : cases) {
    EXPECT_EQ(StrToFloatZero(c.text), c.expected) << '"' << U8(c.text) << '"';
  }
}

// Short decimals are computed from their digits; the rest go to from_chars. Both must give what
// from_chars gives for the same digits, on both sides of every limit of the short way: 19
// digits, a mantissa of 2^53, powers of ten of 22.
TEST(StrToFloatZero, ShortDecimalsReadAsFromCharsReadsThem) {
  // The error code is dropped, which suits the texts used here: they are in range and none has a
  // leading plus sign, which from_chars does not take. from_chars also ignores the locale.
  auto fromChars = [](const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  // 9007199254740992 is 2^53, and 9007199254740993 lies halfway between two doubles, so it must
  // round to the even one, ...992. 4503599627370497.5 is another tie, as doubles just above 2^52
  // are 1 apart, and goes to ...498. 1e22 is the largest power of ten a double holds exactly; 1e23
  // already needs rounding.
  const char* const table[] = {
      "9007199254740991",      "9007199254740992",     "9007199254740993",
      "9007199254740994",      "900719925474099.3",    "0.9007199254740993",
      "1e22",                  "1e23",                 "1e-22",
      "1e-23",                 "123456789e14",         "123456789e15",
      "1234567890123456789",   "12345678901234567890", "0.1234567890123456789",
      "0.000000000000000000001", "0.0000000000000000000001", "4503599627370497.5",
      "-0",                    "-0.0",                 "0e99999999999999",
      "5e-324",                "1.7976931348623157e308", "2.2250738585072011e-308",
      "-1234.567890",          "4999.999999",          "0.3",
  };
  for (const char* text : table) {
    const double expected = fromChars(text);
    const double read = StrToFloatZero(U16(text));
    EXPECT_EQ(read, expected) << text;
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so only the sign bit shows whether "-0" kept its
    // minus.
    EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
  }
  // Coordinates as drawings hold them, and digit strings with exponents around the limits.
  std::mt19937_64 random(726);
  // The generator has a fixed seed and its output is laid down by the standard, so each run tries
  // the same 20000 texts and a failure can be repeated.
  for (int k = 0; k < 20000; ++k) {
    std::string text = (random() & 1) != 0 ? "-" : "";
    const int digits = 1 + static_cast<int>(random() % 22);
    // The point goes in front of digit number `point`. With three digits, 2 gives "12.5"; 0 and 3
    // match no place in the loop below and give a whole number, so no text starts or ends with a
    // point.
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point && d != 0) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    // About a third of the texts get an exponent from -30 to 30. With at most 22 digits the values
    // stay between about 1e-51 and 1e52, or are zero, so the comparison never meets overflow or
    // underflow.
    if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
    const double expected = fromChars(text);
    EXPECT_EQ(StrToFloatZero(U16(text)), expected) << text;
  }
}

TEST(StrToFloatZero, UnderflowGivesTinyOrZeroNeverGarbage) {
  // Subnormals read as from_chars gives them; a value below the smallest subnormal reads as 0.
  EXPECT_EQ(StrToFloatZero(u"4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
  // 2.5e-320 lies below DBL_MIN, about 2.2e-308, but well above the smallest subnormal, about
  // 4.9e-324. A result of 0 would mean that subnormals are flushed away.
  const double subnormal = StrToFloatZero(u"2.5e-320");
  EXPECT_GT(subnormal, 0);
  EXPECT_LT(subnormal, DBL_MIN);
  EXPECT_EQ(StrToFloatZero(u"1e-400"), 0);
  EXPECT_EQ(StrToFloatZero(u"-1e-400"), 0);
}

// ---------------------------------------------------------------------------------------------
// FloatToText

struct FloatWriteCase {
  double value;
  const char16_t* expected;
};

// The value is rounded to 15 significant digits, trailing zeros are dropped, and only then does
// the exponent choose the notation. 999999999999999.9 is below 1e15, yet its 15 digits carry to
// 1000000000000000, so it is written "1E15"; 9.999999999999995e-5 carries up to 0.0001 and so
// becomes plain. Zero and NaN lose their sign, infinity keeps it.
TEST(FloatToText, FifteenDigitsPlainOrScientific) {
  const FloatWriteCase cases[] = {
      {0.0, u"0"},
      {-0.0, u"0"},
      {1, u"1"},
      {-2500, u"-2500"},
      {0.1, u"0.1"},
      {0.5, u"0.5"},
      {-0.25, u"-0.25"},
      {12.5, u"12.5"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {0.1 + 0.2, u"0.3"},
      {1234567.125, u"1234567.125"},
      // the plain range ends at 0.1 x 10^-3 and 0.999... x 10^15
      {0.001, u"0.001"},
      {0.0001, u"0.0001"},
      {0.000123, u"0.000123"},
      {-0.0001, u"-0.0001"},
      {0.00001, u"1E-5"},
      {0.000099, u"9.9E-5"},
      {-0.00001, u"-1E-5"},
      {1.5e-7, u"1.5E-7"},
      {1e14, u"100000000000000"},
      {999999999999999.0, u"999999999999999"},
      {123456789012345.0, u"123456789012345"},
      {1e15, u"1E15"},
      {-1e15, u"-1E15"},
      {1.5e20, u"1.5E20"},
      {1e100, u"1E100"},
      // rounding to 15 digits
      {123456789012345678.0, u"1.23456789012346E17"},
      {1234567890123456.0, u"1.23456789012346E15"},
      {0.1234567890123456, u"0.123456789012346"},
      {1.00000000000000044, u"1"},
      {0.30000000000000004, u"0.3"},
      {1.000000000000005, u"1.00000000000001"},
      // a carry that moves the exponent across a boundary
      {999999999999999.9, u"1E15"},
      {99999999999999.99, u"100000000000000"},
      {9.999999999999995e-5, u"0.0001"},
      {9.9999999999999e-5, u"9.9999999999999E-5"},
      {9.99999999999999e-6, u"9.99999999999999E-6"},
      {9.999999999999999e-6, u"1E-5"},
      // the ends of the double range
      {DBL_MAX, u"1.79769313486232E308"},
      {-DBL_MAX, u"-1.79769313486232E308"},
      {DBL_MIN, u"2.2250738585072E-308"},
      {std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
      {kInf, u"INF"},
      {-kInf, u"-INF"},
      {kNaN, u"NAN"},
      {-kNaN, u"NAN"},
  };
  for (const FloatWriteCase& c : cases) {
    EXPECT_EQ(U8(FloatToText(c.value)), U8(c.expected)) << "value " << c.value;
  }
}

// Whatever FloatToText writes, StrToFloatZero reads back to the same 15 digits: the text of the
// value read is the text written, and the value lies within half a unit of the 15th digit.
TEST(FloatToText, RoundTripsThroughStrToFloatZero) {
  // A linear congruential generator on unsigned 64-bit numbers, where wrapping round is well
  // defined; the fixed start makes every run check the same values.
  uint64_t state = 0x9E3779B97F4A7C15u;
  int checked = 0;
  for (int n = 0; n < 4000; ++n) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    double value;
    if (n % 2 == 0) {
      // any bit pattern: mostly the far ends of the range, in scientific notation
      const uint64_t bits = state;
      // Copying the bytes is the defined way to view the bits as a double; reading them through a
      // cast pointer would break the aliasing rules.
      std::memcpy(&value, &bits, sizeof value);
    } else {
      // 53 random bits scaled around the plain range 1e-6 .. 1e17
      value = std::ldexp(static_cast<double>(state >> 11), -53) * std::pow(10.0, n % 24 - 6);
    }
    // A pattern whose exponent bits are all ones is an infinity or a NaN. These are written as
    // "INF" or "NAN", which StrToFloatZero reads as 0, so they cannot make the round trip.
    if (!std::isfinite(value)) continue;
    const String text = FloatToText(value);
    const double back = StrToFloatZero(text);
    // The texts are compared, not the doubles, because digits after the 15th are lost: 0.1 + 0.2
    // is written "0.3" and reads back as a slightly different double, which is again written
    // "0.3".
    EXPECT_EQ(FloatToText(back), text) << U8(text);
    if (value != 0 && std::fabs(value) >= DBL_MIN) {
      // Half a unit of the 15th digit is at most 5e-15 of the value, reached when the digits start
      // with 1.000; the extra 0.1e-15 leaves room for rounding to a double. Subnormals are left
      // out because they hold fewer digits, so a relative bound does not fit them.
      EXPECT_LE(std::fabs(back - value), std::fabs(value) * 5.1e-15) << U8(text);
    }
    ++checked;
  }
  // Keeps the test from passing on skipped values: the 2000 odd rounds are all finite, so more
  // than 1000 of the raw bit patterns must have been checked as well.
  EXPECT_GT(checked, 3000);
}

// Puts a locale whose decimal separator is a comma in force, for the whole process: the C
// library's and, where the C++ library has named locales, the global C++ locale. scripts/test
// generates de_DE.UTF-8; on Windows the C runtime knows German by its own names.
class CommaLocale : public ::testing::Test {
 protected:
  // Names are tried in turn until one is accepted. The assertions at the end are fatal: without a
  // comma in force the test body does not run, as it would prove nothing.
  void SetUp() override {
#ifdef _WIN32
    for (const char* name : {"German_Germany.1252", "de-DE", "German"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) break;
    }
#else
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) {
        try {
          // std::locale(name) throws before global() is called if the C++ library lacks the name.
          // The global locale is then unchanged, active_ stays false and the loop tries the next
          // name. global() returns the locale it replaces, which TearDown needs.
          previous_ = std::locale::global(std::locale(name));
          active_ = true;
          break;
        } catch (const std::runtime_error&) {
        }
      }
    }
    ASSERT_TRUE(active_) << "no C++ locale with a comma decimal separator: generate de_DE.UTF-8 "
                            "(scripts/test does)";
    // A locale can exist under the right name and still use a point, so the separator itself is
    // checked.
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
#endif
    ASSERT_STREQ(std::localeconv()->decimal_point, ",")
        << "no C locale with a comma decimal separator: generate de_DE.UTF-8 (scripts/test does)";
  }
  // The order matters: std::locale::global also sets the C locale when the locale it installs has
  // a name, so the "C" locale is set last to have the final word. Without this step the comma
  // would stay in force for later tests in the same process.
  void TearDown() override {
    if (active_) std::locale::global(previous_);
    std::setlocale(LC_ALL, "C");
  }

 private:
  std::locale previous_;
  // True only once the global C++ locale has been replaced. On Windows it stays false, and
  // TearDown then resets the C locale alone.
  bool active_ = false;
};

// "1234,5" must read as 0 even while the comma is the locale's decimal separator, and IntToText
// must not add the locale's thousands separators. Conversions built on printf or strtod would
// follow the locale and fail here.
TEST_F(CommaLocale, NumbersKeepThePoint) {
  EXPECT_EQ(FloatToText(-1234.5), u"-1234.5");
  EXPECT_EQ(FloatToText(1.5e20), u"1.5E20");
  EXPECT_EQ(StrToFloatZero(u"1234.5"), 1234.5);
  EXPECT_EQ(StrToFloatZero(u"1234,5"), 0);
  EXPECT_EQ(IntToText(-1234567), u"-1234567");
}

// ---------------------------------------------------------------------------------------------
// Geometry

TEST(RotatePoint, TurnsCounterClockwiseAboutTheOrigin) {
  // Angles are in degrees. Turning (3,1) about (1,1) by 90 takes the offset (2,0) to (0,2), which
  // gives (1,3).
  const struct {
    double x, y, ox, oy, angle, rx, ry;
  } cases[] = {
      {1, 0, 0, 0, 90, 0, 1},
      {1, 0, 0, 0, -90, 0, -1},
      {0, 1, 0, 0, 90, -1, 0},
      {3, 1, 1, 1, 90, 1, 3},
      {3, 1, 1, 1, 180, -1, 1},
      {3, 1, 1, 1, 270, 1, -1},
      {2, 2, 0, 0, 45, 0, 2 * std::sqrt(2.0)},
      {10, 20, 10, 20, 123, 10, 20},
      {-5, 7, 2, -3, 360, -5, 7},
  };
  for (const auto& c : cases) {
    // Starting from NaN makes an output that was never written fail, since NaN is near nothing.
    double rx = kNaN, ry = kNaN;
    RotatePoint(c.x, c.y, c.ox, c.oy, c.angle, rx, ry);
    EXPECT_NEAR(rx, c.rx, 1e-12) << c.x << ',' << c.y << " by " << c.angle;
    EXPECT_NEAR(ry, c.ry, 1e-12) << c.x << ',' << c.y << " by " << c.angle;
  }
}

// The degree factor is 3.14159265358979 / 180, not the exact pi: half a turn misses the axis by
// sin(pi - 3.14159265358979) = 3.2384626433832795e-15 per unit of radius.
TEST(RotatePoint, UsesTheFifteenDigitPi) {
  // The radius of 1000 scales the miss to about 3.24e-12. With pi to full double precision it
  // would be about 1.2e-13, well outside the tolerance of 1e-15, so the test tells the two
  // constants apart.
  double rx = 0, ry = 0;
  RotatePoint(1000, 0, 0, 0, 180, rx, ry);
  EXPECT_EQ(rx, -1000);
  EXPECT_NEAR(ry, 3.2384626433832795e-12, 1e-15);
}

// Results lie from 0 up to, but not including, 360, and an angle within a tiny distance of a full
// turn becomes exactly 0: 359.99999999999 is 1e-11 short and gives 0, while 359.9999999 is 1e-7
// short and stays. -720.25 gains three turns, 1080, and becomes 359.75. NaN and the infinities
// give 0.
TEST(NormalizeAngle, BringsEveryAngleIntoOneTurn) {
  const struct {
    double angle, expected;
  } cases[] = {
      {0, 0},
      {45.5, 45.5},
      {-90, 270},
      {360, 0},
      {720, 0},
      {-360, 0},
      {-720.25, 359.75},
      {1000, 280},
      {359.99999999999, 0},
      {359.9999999, 359.9999999},
      {1e-11, 0},
      {-1e-11, 0},
      {1e-9, 1e-9},
      {-0.0, 0},
      {std::numeric_limits<double>::denorm_min(), 0},
      {360.0 * 65536 + 90, 90},
      {-360.0 * 65536 - 90, 270},
      {360.0 * 1000000 + 30, 30},
      {kNaN, 0},
      {kInf, 0},
      {-kInf, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeAngle(c.angle), c.expected) << "angle " << c.angle;
  }
}

// Doubles near 1e20 are 16384 apart, so subtracting 360 leaves the value unchanged and a loop
// taking off one turn at a time would never end. Only the range of the result is checked.
TEST(NormalizeAngle, EndsForHugeMagnitudes) {
  for (double angle : {1e20, -1e20, 1e300, -1e300, DBL_MAX, -DBL_MAX, 9007199254740993.0 * 360}) {
    const double a = NormalizeAngle(angle);
    EXPECT_GE(a, 0) << angle;
    EXPECT_LT(a, 360) << angle;
  }
}

TEST(PointDistance, IsTheEuclideanDistance) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(PointDistance(-1, -1, 2, 3), 5);
  EXPECT_EQ(PointDistance(7, 7, 7, 7), 0);
  EXPECT_DOUBLE_EQ(PointDistance(1, 1, 0, 0), std::sqrt(2.0));
  // The squares are carried in extended precision, so they do not overflow a double.
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3e200, 4e200), 5e200);
}

// The tolerance is absolute, 1e-10 with the limit itself included, and does not grow with the
// numbers. Two equal infinities are not the same here, which fits a test on the difference, as
// infinity minus infinity is NaN.
TEST(SameFloat, AllowsAtMostTheTolerance) {
  const struct {
    double a, b;
    bool same;
  } cases[] = {
      {1, 1, true},
      {0, 1e-10, true},
      {0, -1e-10, true},
      {0, 1.0000001e-10, false},
      {100, 100 + 5e-11, true},
      {100, 100 + 1e-9, false},
      {-3, 3, false},
      {kNaN, kNaN, false},
      {kInf, kInf, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameFloat(c.a, c.b), c.same) << c.a << " vs " << c.b;
    // The arguments are swapped to show that their order does not matter.
    EXPECT_EQ(SameFloat(c.b, c.a), c.same) << c.b << " vs " << c.a;
  }
  EXPECT_TRUE(SamePoint(1, 2, 1 + 5e-11, 2 - 5e-11));
  EXPECT_FALSE(SamePoint(1, 2, 1, 2.001));
  EXPECT_FALSE(SamePoint(1, 2, 1.001, 2));
}

// The result is r + g * 256 + b * 65536, wrapped to 32 bits, so a component outside 0 to 255
// spills into its neighbours. Blue 32768 gives 2^31, which wraps to INT32_MIN; blue 65536 gives
// 2^32, which wraps to 0. Signed overflow is undefined in C++, so this wrapping cannot be left to
// plain int arithmetic.
TEST(RGBValue, AddsWithoutMasking) {
  const struct {
    int r, g, b, expected;
  } cases[] = {
      {0, 0, 0, 0},
      {255, 0, 0, 255},
      {0, 255, 0, 65280},
      {0, 0, 255, 16711680},
      {255, 255, 255, 16777215},
      {1, 2, 3, 1 + 2 * 256 + 3 * 65536},
      {256, 0, 0, 256},
      {0, 0, 256, 16777216},
      {-1, 0, 0, -1},
      {0, -1, 0, -256},
      {0, 0, 32768, INT32_MIN},
      {0, 0, 65536, 0},
      {INT32_MAX, 1, 0, INT32_MIN + 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RGBValue(c.r, c.g, c.b), c.expected) << c.r << ',' << c.g << ',' << c.b;
  }
}

// ---------------------------------------------------------------------------------------------
// Text helpers

TEST(TextHelpers, LengthAndCharAtCountCodeUnits) {
  const String s = u"a\u3042\U0001F600z";  // a surrogate pair counts two
  EXPECT_EQ(TextLength(s), 5);
  EXPECT_EQ(TextLength(u""), 0);
  EXPECT_EQ(TextCharAt(s, 0), u"a");
  EXPECT_EQ(TextCharAt(s, 1), u"\u3042");
  // Half of a surrogate pair comes back on its own, so a caller that walks a text by index must
  // keep pairs together itself.
  EXPECT_EQ(TextCharAt(s, 2), String(1, char16_t{0xD83D}));
  EXPECT_EQ(TextCharAt(s, 3), String(1, char16_t{0xDE00}));
  EXPECT_EQ(TextCharAt(s, 4), u"z");
  EXPECT_EQ(TextCharAt(String(1, u'\0'), 0), String(1, u'\0'));
}

TEST(TextHelpers, TextFromAndTextMidClip) {
  const String s = u"abcdef";
  // A negative index is moved to 0 without shortening the count: -2 with 3 gives "abc", not "a".
  // The rows with INT32_MAX guard against adding index and count in an int, which would overflow
  // for 1 + INT32_MAX.
  const struct {
    int index, count;
    const char16_t* mid;
  } mids[] = {
      {0, 3, u"abc"}, {2, 2, u"cd"},  {4, 10, u"ef"},     {5, 1, u"f"},
      {6, 1, u""},    {100, 1, u""},  {0, 0, u""},        {2, -1, u""},
      {-2, 3, u"abc"}, {-100, 6, u"abcdef"}, {0, INT32_MAX, u"abcdef"}, {1, INT32_MAX, u"bcdef"},
  };
  for (const auto& m : mids) {
    EXPECT_EQ(TextMid(s, m.index, m.count), m.mid) << m.index << ',' << m.count;
  }
  EXPECT_EQ(TextMid(u"", 0, 5), u"");

  const struct {
    int index;
    const char16_t* from;
  } froms[] = {{0, u"abcdef"}, {3, u"def"}, {5, u"f"}, {6, u""}, {7, u""}, {-1, u"abcdef"},
               {INT32_MIN, u"abcdef"}, {INT32_MAX, u""}};
  for (const auto& f : froms) EXPECT_EQ(TextFrom(s, f.index), f.from) << f.index;
  EXPECT_EQ(TextFrom(u"", 0), u"");
}

// Positions start at 0 and -1 means not found. An empty search text is never found, unlike with
// std::u16string::find, which would answer 0.
TEST(TextHelpers, TextPosFindsTheFirstOccurrence) {
  const struct {
    const char16_t* sub;
    const char16_t* text;
    int pos;
  } cases[] = {
      {u"a", u"abc", 0},     {u"c", u"abc", 2},     {u"bc", u"abcbc", 1},
      {u"abc", u"abc", 0},   {u"abcd", u"abc", -1}, {u"x", u"abc", -1},
      {u"", u"abc", -1},     {u"a", u"", -1},       {u"", u"", -1},
      {u"\u3000", u"a\u3000b", 1}, {u"B", u"abc", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextPos(c.sub, c.text), c.pos) << U8(c.sub) << " in " << U8(c.text);
  }
}

TEST(TextHelpers, RemoveBlanksDropsSpacesAndControls) {
  // The literal is split after \x1F because a hexadecimal escape takes every hexadecimal digit
  // that follows, and would swallow the "d".
  EXPECT_EQ(RemoveBlanks(u" a\u3000b\tc\r\n\x1F" u"d "), u"abcd");
  // The explicit length keeps the zero unit in the text; built from the bare literal, the string
  // would end after "x".
  EXPECT_EQ(RemoveBlanks(String(u"x\0y", 3)), u"xy");
  EXPECT_EQ(RemoveBlanks(u"\u00A0\u2002\u007F~"), u"\u00A0\u2002\u007F~");  // other blanks stay
  EXPECT_EQ(RemoveBlanks(u" \u3000 "), u"");
  EXPECT_EQ(RemoveBlanks(u""), u"");
}

// The rows fit an ordinal comparison of the whole text with two ranges, U+0020 to U+007E and
// U+FF61 to U+FF9F. "ab" sorts between " " and "~", so it is inside; "~a" is longer than the bound
// "~" and sorts after it, so it is outside.
TEST(TextHelpers, IsHalfWidthCharComparesOrdinally) {
  const struct {
    const char16_t* text;
    bool half;
  } cases[] = {
      {u" ", true},        {u"A", true},        {u"~", true},         {u"\u007F", false},
      {u"\u001F", false},  {u"\u00E9", false},  {u"\uFF61", true},    {u"\uFF76", true},
      {u"\uFF9F", true},   {u"\uFF60", false},  {u"\uFFA0", false},   {u"\uFF21", false},
      {u"\u3042", false},  {u"", false},
      // longer texts: inside when the first unit is inside and not on the upper bound
      {u"ab", true},       {u"~a", false},      {u"\uFF61\uFF61", true}, {u"\uFF9Fa", false},
      {u"\u001Fa", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsHalfWidthChar(c.text), c.half) << U8(c.text);
}

// 1 is a high surrogate, 2 a low one and 0 anything else, the empty text included. The rows sit on
// both sides of each limit of the two blocks.
TEST(TextHelpers, SurrogateKindOfTheFirstUnit) {
  const struct {
    char16_t unit;
    int kind;
  } cases[] = {{u'a', 0},     {0xD7FF, 0}, {0xD800, 1}, {0xDBFF, 1},
               {0xDC00, 2},   {0xDFFF, 2}, {0xE000, 0}, {0xFFFF, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(SurrogateKind(String(1, c.unit)), c.kind) << int{c.unit};
    EXPECT_EQ(SurrogateKind(String(1, c.unit) + u"x"), c.kind) << int{c.unit};
  }
  EXPECT_EQ(SurrogateKind(u""), 0);
  EXPECT_EQ(SurrogateKind(u"a\xD800"), 0);
}

// Full-width letters become full-width capitals, and half-width katakana stays half-width, so the
// columns a text takes up do not change.
TEST(UpperText, UpperCasesKeepingWidth) {
  EXPECT_EQ(UpperText(u"abc xyz 123"), u"ABC XYZ 123");
  EXPECT_EQ(UpperText(u"\uFF41\uFF5A"), u"\uFF21\uFF3A");  // full-width a, z
  EXPECT_EQ(UpperText(u"\u3042a\uFF76"), u"\u3042A\uFF76");
  EXPECT_EQ(UpperText(u"/c"), u"/C");
  EXPECT_EQ(UpperText(u""), u"");
}

// ---------------------------------------------------------------------------------------------
// Platform wrappers

TEST(FileExistsSafe, TellsWhetherTheFileIsThere) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("there.txt"), "x");
  EXPECT_TRUE(FileExistsSafe(dir.u16file("there.txt")));
  EXPECT_FALSE(FileExistsSafe(dir.u16file("missing.txt")));
#ifndef _WIN32  // links: create_symlink is not there on Windows
  std::filesystem::create_symlink(dir.file("there.txt"), dir.file("good-link"));
  std::filesystem::create_symlink(dir.file("missing.txt"), dir.file("dangling-link"));
  EXPECT_TRUE(FileExistsSafe(dir.u16file("good-link")));
  EXPECT_FALSE(FileExistsSafe(dir.u16file("dangling-link")));
#endif
  // Here a plain file stands where a folder should be, which the system may report as an error and
  // not as a missing file; the answer must still be a plain false.
  EXPECT_FALSE(FileExistsSafe(dir.u16file("there.txt/below")));
  EXPECT_FALSE(FileExistsSafe(u""));
}

TEST(TryDeleteFile, DeletesAndTellsWhetherItDid) {
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("gone.txt"), "x");
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("folder")));

  EXPECT_TRUE(TryDeleteFile(dir.u16file("gone.txt")));
  EXPECT_FALSE(testing_support::PathExists(dir.file("gone.txt")));
  EXPECT_FALSE(TryDeleteFile(dir.u16file("gone.txt")));           // missing
  // The folder is empty, and std::filesystem::remove would delete it, so the refusal has to come
  // from TryDeleteFile's own rule.
  EXPECT_FALSE(TryDeleteFile(dir.u16file("folder")));             // a folder, not a file
  EXPECT_TRUE(testing_support::PathExists(dir.file("folder")));
  testing_support::WriteBytes(dir.file("plain"), "x");
  EXPECT_FALSE(TryDeleteFile(dir.u16file("plain/below")));        // parent is a file
  EXPECT_TRUE(testing_support::PathExists(dir.file("plain")));
  EXPECT_FALSE(TryDeleteFile(u""));
}

TEST(EscapePressed, FollowsTheKeyState) {
  // The hook stands in for the keyboard, so the result does not depend on a key being held while
  // the tests run.
  platform::SetEscapeKeyHook([] { return true; });
  EXPECT_TRUE(EscapePressed());
  platform::SetEscapeKeyHook([] { return false; });
  EXPECT_FALSE(EscapePressed());
  platform::SetEscapeKeyHook({});
}

}  // namespace
