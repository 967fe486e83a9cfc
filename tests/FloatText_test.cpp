// The fast way of writing a double (float_text::Format) against the exact one (FormatExact)
// over millions of doubles of the kinds where a shortcut could slip: every exponent from random
// bit patterns, short decimals as drawings hold them, 16- and 17-digit values whose 15th digit
// is a tie or next to one, neighbours of powers of ten, subnormals and integers near 2^53.
// FloatToText's own table of hard cases is in MyFunc_test.cpp.
#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "common/FloatText.h"

namespace {

// Sanitizer builds run the same comparison on fewer doubles: it is the same code, ten times
// slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kPerKind = 100000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kPerKind = 100000;
#else
constexpr int kPerKind = 500000;
#endif
#else
constexpr int kPerKind = 500000;
#endif

std::string Fast(double v) {
  char buffer[float_text::kMaxLength];
  return std::string(buffer, float_text::Format(v, buffer));
}

std::string Exact(double v) {
  char buffer[float_text::kMaxLength];
  return std::string(buffer, float_text::FormatExact(v, buffer));
}

// The double nearest the decimal digits × 10^exponent, as a reader of the text would get it.
double Parse(std::uint64_t digits, int exponent) {
  const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

struct Kind {
  const char* name;
  double (*make)(std::mt19937_64& random);
};

const Kind kKinds[] = {
    {"random bit patterns",
     [](std::mt19937_64& random) {
       const std::uint64_t bits = random();
       double v;
       std::memcpy(&v, &bits, sizeof v);
       return v;
     }},
    {"short decimals",
     [](std::mt19937_64& random) {
       const std::uint64_t r = random();
       const auto digits = r % 100000000000u;
       const int decimals = static_cast<int>(r >> 58) % 12;
       return ((r >> 57) & 1 ? -1.0 : 1.0) * Parse(digits, -decimals);
     }},
    {"ties and near ties at the 15th digit",
     [](std::mt19937_64& random) {
       const std::uint64_t r = random();
       // 15 digits, then a 16th and 17th digit of 50, 49 or 51: exactly or nearly half a unit.
       const std::uint64_t head = 100000000000000u + r % 900000000000000u;
       static constexpr int kTails[] = {50, 49, 51, 0, 99};
       const int tail = kTails[(r >> 50) % 5];
       const int exponent = static_cast<int>((r >> 53) % 60) - 40;
       return Parse(head * 100 + static_cast<std::uint64_t>(tail), exponent);
     }},
    {"neighbours of powers of ten",
     [](std::mt19937_64& random) {
       const std::uint64_t r = random();
       double v = Parse(1, static_cast<int>(r % 60) - 30);
       for (int k = static_cast<int>((r >> 8) % 7); k > 0; --k) {
         v = std::nextafter(v, (r >> 16) & 1 ? 0.0 : 1e300);
       }
       return v;
     }},
    {"subnormals and the smallest normals",
     [](std::mt19937_64& random) {
       const std::uint64_t r = random();
       const std::uint64_t bits = r % (std::uint64_t{1} << 53);  // exponent field 0 or 1
       double v;
       std::memcpy(&v, &bits, sizeof v);
       return v;
     }},
    {"integers near 2^53",
     [](std::mt19937_64& random) {
       const std::uint64_t r = random();
       return static_cast<double>((std::uint64_t{1} << 53) - (r % 100000000000u)) *
              ((r >> 63) ? 1.0 : 0.001);
     }},
};

TEST(FloatText, FastWayGivesTheExactTextForMillionsOfDoubles) {
  std::mt19937_64 random(20261217);
  for (const Kind& kind : kKinds) {
    int mismatches = 0;
    for (int k = 0; k < kPerKind && mismatches < 10; ++k) {
      const double v = kind.make(random);
      const std::string fast = Fast(v);
      const std::string exact = Exact(v);
      if (fast != exact) {
        ++mismatches;
        ADD_FAILURE() << kind.name << ": " << fast << " instead of " << exact;
      }
    }
    EXPECT_EQ(mismatches, 0) << kind.name;
  }
}

// The shortcut's edges: the ends of its range, values whose shortest text has 15, 16 and 17
// digits, and the point where rounding to 15 digits adds a digit.
TEST(FloatText, EdgesOfTheShortcut) {
  const double cases[] = {1e-8,
                          std::nextafter(1e-8, 0.0),
                          std::nextafter(1e-8, 1.0),
                          1e15,
                          std::nextafter(1e15, 0.0),
                          999999999999999.0,
                          999999999999999.5,
                          99999999999999.95,
                          0.1,
                          0.30000000000000004,
                          123456789012345.0,
                          1234567890123456.0,
                          DBL_MIN,
                          std::nextafter(DBL_MIN, 0.0),
                          DBL_MAX,
                          -DBL_MAX,
                          5e-324,
                          -0.0,
                          1.0000000000000002,
                          0.9999999999999999};
  for (double v : cases) {
    EXPECT_EQ(Fast(v), Exact(v)) << "value " << Exact(v);
    EXPECT_EQ(Fast(-v), Exact(-v)) << "value " << Exact(-v);
  }
}

}  // namespace
