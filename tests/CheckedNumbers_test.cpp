// TryStrToFloat and TryStrToInt against StrToFloatZero and StrToIntZero: the same grammar and,
// where a text is a number, the same value bit for bit; false with the value untouched where
// the zero variants give 0 for want of a number. Hard cases in tables, fast_float style; and
// the stated constants and precision of RotatePoint and PointDistance.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "common/MyFunc.h"

namespace {

struct FloatCase {
  const char16_t* text;
  bool number;
};

// Bits of a double, so that -0 and 0 differ.
uint64_t Bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

TEST(TryStrToFloat, AgreesWithStrToFloatZero) {
  const FloatCase cases[] = {
      // zero, written every way the grammar allows
      {u"0", true},
      {u"-0", true},
      {u"+0", true},
      {u"0.", true},
      {u".0", true},
      {u"-.0", true},
      {u"000", true},
      {u"0e0", true},
      {u"0E+99999999999999999999", true},
      {u"  0", true},
      {u"0.000e-5", true},
      // ordinary numbers
      {u"1", true},
      {u"-2.5", true},
      {u"5.", true},
      {u".5", true},
      {u" +7e2", true},
      {u"1e-5", true},
      {u"123456789012345678901234567890", true},
      {u"0.1000000000000000055511151231257827", true},  // the double nearest 0.1, spelled out
      // the ends of the double range
      {u"1.7976931348623157e308", true},
      {u"-1.7976931348623157e308", true},
      {u"4.9406564584124654e-324", true},  // the smallest subnormal
      {u"2.2250738585072014e-308", true},  // the smallest normal
      {u"1e-320", true},
      // below the smallest subnormal: numbers that round to 0 (StrToFloatZero gives 0)
      {u"1e-400", true},
      {u"-1e-400", true},
      {u"0.0000001e-400", true},
      {u"1e-99999999999999999999", true},
      {u"2e-324", true},
      // above the largest double: no number a double holds
      {u"1e309", false},
      {u"-1e309", false},
      {u"1.8e308", false},
      {u"1000e306", false},
      {u"1e99999999999999999999", false},
      {u"0.01e311", false},
      {u"12345678901234567890e300", false},
      // not numbers by the grammar
      {u"", false},
      {u" ", false},
      {u"-", false},
      {u"+", false},
      {u".", false},
      {u"-.", false},
      {u"e5", false},
      {u".e5", false},
      {u"1e", false},
      {u"1e+", false},
      {u"1e-", false},
      // an exponent without digits after a mantissa of zeros: still no number
      {u"0e", false},
      {u"0.e+", false},
      {u"-0E-", false},
      {u".00E", false},
      {u"1 ", false},
      {u"1x", false},
      {u"1,5", false},
      {u"1.2.3", false},
      {u"--1", false},
      {u"+-1", false},
      {u"0x10", false},
      {u"$10", false},
      {u"inf", false},
      {u"nan", false},
      {u"\t1", false},
      {u"１", false},
      {u"1e5.0", false},
      {u"1d5", false},
      {u"0.0.", false},
      {u"\u30001", false},
  };
  for (const FloatCase& c : cases) {
    const String text = c.text;
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    const double zero = StrToFloatZero(text);
    double v = 42.5;
    EXPECT_EQ(TryStrToFloat(text, v), c.number);
    if (c.number) {
      EXPECT_EQ(Bits(v), Bits(zero)) << "the same value as StrToFloatZero";
    } else {
      EXPECT_EQ(Bits(zero), Bits(0.0)) << "the zero variant gives 0 (not -0) for want of a number";
      EXPECT_EQ(v, 42.5) << "untouched";
    }
  }
}

TEST(TryStrToFloat, EveryNonZeroResultOfTheZeroVariantIsANumber) {
  // Any text that StrToFloatZero reads as not 0 is a number: a sweep over short texts of the
  // grammar's characters.
  const char16_t alphabet[] = u"0159.e-+ ";
  String text;
  int checked = 0;
  std::function<void(int)> sweep = [&](int left) {
    if (!text.empty()) {
      double v = 7;
      const double zero = StrToFloatZero(text);
      const bool number = TryStrToFloat(text, v);
      if (zero != 0) {
        ASSERT_TRUE(number) << std::string(text.begin(), text.end());
        ASSERT_EQ(Bits(v), Bits(zero));
      } else if (number) {
        ASSERT_EQ(Bits(v), Bits(zero));
      } else {
        ASSERT_EQ(v, 7);
      }
      ++checked;
    }
    if (left == 0) return;
    for (size_t i = 0; i + 1 < sizeof alphabet / sizeof alphabet[0]; ++i) {
      text.push_back(alphabet[i]);
      sweep(left - 1);
      text.pop_back();
    }
  };
  sweep(5);
  EXPECT_GT(checked, 60000);
}

// Long texts where the place of the first significant digit, not the written exponent alone,
// decides between a value too large (not a number) and one too small (a number that is 0).
TEST(TryStrToFloat, TheFirstSignificantDigitDecidesOverflowFromUnderflow) {
  const String zeros(400, u'0');
  struct {
    String text;
    bool number;
  } cases[] = {
      {u"0." + zeros + u"1e5", true},     // 1e-396
      {u"1" + zeros + u"e-50", false},    // 1e350
      {u"1" + zeros + u"e-750", true},    // 1e-350
      {u"0." + zeros + u"1e800", false},  // 1e399
      {zeros + u"1e-330", true},          // leading zeros before the point count for nothing
      {zeros + u"1e330", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    double v = 3;
    EXPECT_EQ(StrToFloatZero(c.text), 0.0);
    EXPECT_EQ(TryStrToFloat(c.text, v), c.number);
    EXPECT_EQ(v, c.number ? 0.0 : 3.0);
  }
}

struct IntCase {
  const char16_t* text;
  bool number;
};

TEST(TryStrToInt, AgreesWithStrToIntZero) {
  const IntCase cases[] = {
      {u"0", true},
      {u"-0", true},
      {u"+0", true},
      {u"00000000000000000000000", true},
      {u"  0", true},
      {u"$0", true},
      {u"x0", true},
      {u"X00", true},
      {u"0x0", true},
      {u"0X00000000", true},
      {u"-$0", true},
      {u"1", true},
      {u"-15", true},
      {u"2147483647", true},
      {u"-2147483648", true},
      {u"0000000002147483647", true},
      {u"$FFFFFFFF", true},
      {u"-$80000000", true},
      {u"0x7fffffff", true},
      {u"$10", true},
      // out of range, or too many hexadecimal digits
      {u"2147483648", false},
      {u"-2147483649", false},
      {u"99999999999999999999", false},
      {u"$100000000", false},
      {u"$000000000", false},
      {u"0x000000000", false},
      // not numbers by the grammar
      {u"", false},
      {u" ", false},
      {u"-", false},
      {u"+", false},
      {u"$", false},
      {u"0x", false},
      {u"x", false},
      {u"-x", false},
      {u"1 ", false},
      {u"1.0", false},
      {u"1e3", false},
      {u"0.", false},
      {u"--1", false},
      {u"$G", false},
      {u"0xg", false},
      {u"\t1", false},
      {u"１", false},
      {u"0 0", false},
      {u"00x1", false},
  };
  for (const IntCase& c : cases) {
    const String text = c.text;
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    const int zero = StrToIntZero(text);
    int v = 42;
    EXPECT_EQ(TryStrToInt(text, v), c.number);
    if (c.number) {
      EXPECT_EQ(v, zero) << "the same value as StrToIntZero";
    } else {
      EXPECT_EQ(zero, 0);
      EXPECT_EQ(v, 42) << "untouched";
    }
  }
}

// The stated contract of RotatePoint: the 15-digit pi, carried in long double, rounded once.
TEST(RotatePoint, AQuarterTurnShowsTheFifteenDigitPi) {
  double rx = 0, ry = 0;
  RotatePoint(100, 0, 0, 0, 90, rx, ry);
  // cos(90 degrees) by that pi is sin of half the pi's shortfall, not 0.
  const long double shortfall = 3.14159265358979323846264338L - 3.14159265358979L;
  EXPECT_NEAR(rx, static_cast<double>(100 * shortfall / 2), 1e-17);
  EXPECT_GT(rx, 1.6e-13);
  EXPECT_EQ(ry, 100.0);
  // A half turn about a point.
  RotatePoint(20, 10, 10, 10, 180, rx, ry);
  EXPECT_NEAR(rx, 0.0, 1e-12);
  EXPECT_NEAR(ry, 10.0, 1e-12);
  EXPECT_NE(ry, 10.0) << "the shortfall shows at 180 degrees too";
}

TEST(PointDistance, IsCarriedBeyondDouble) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(PointDistance(1, 1, 1, 1), 0.0);
  EXPECT_EQ(PointDistance(-1, -1, 2, 3), 5.0);
  if (std::numeric_limits<long double>::max_exponent > std::numeric_limits<double>::max_exponent) {
    // The squares (about 1e401) are beyond double; the distance is not.
    EXPECT_NEAR(PointDistance(0, 0, 3e200, 4e200), 5e200, 5e200 * 1e-15);
  }
}

}  // namespace
