// A generated exchange file of mixed entities, the same for a given seed on every system: the
// byte-identity test of the write-back path and the benchmarks read it. Only the raw output of
// std::mt19937_64 is used (its sequence is fixed by the standard, the distributions are not) and
// every number is formatted here from integers, so no library's formatting can change the file.
//
// The drawing: a header as the host writes it, then entities of every written kind with a layer
// or colour change every 50 entities: lines, circles, arcs, texts (some in Japanese), points,
// point marks, solids of several kinds, dimensions and curve groups (pl ... #). One number in 64
// is a hard one for formatting (17 significant digits, large and small exponents, negative zero).
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace generated_drawing {

class Writer {
 public:
  explicit Writer(std::uint64_t seed) : random_(seed) {}

  // The exchange file's text (UTF-8, lines ending in CR LF) of `entities` entities.
  std::string Text(int entities) {
    std::string t;
    t.reserve(static_cast<std::size_t>(entities) * 48);
    Line(t, "file=C:\\jww\\generated drawing.jww");
    Line(t, "hk 0");
    Line(t, "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
    Line(t, "hzs 1189 841");
    Line(t, "hcw 2 2.5 3 4 5 6 7 8 9 10");
    Line(t, "hn -10 -20 1189.5 841.25");
    Line(t, "bz");
    Line(t, "lg0");
    Line(t, "ly0");
    Line(t, "lc1");
    Line(t, "lt1");
    Line(t, "lw0");
    Line(t, "cn1");
    Line(t, "cn\"$MS ゴシック");
    for (int i = 0; i < entities; ++i) {
      if (i % 50 == 0) Attributes(t, i / 50);
      Entity(t, i);
    }
    return t;
  }

 private:
  static void Line(std::string& t, const std::string& s) {
    t += s;
    t += "\r\n";
  }

  std::uint64_t Next() { return random_(); }

  // A coordinate in micro-units, -5000 to 5000, written with six decimals, or a hard number.
  std::string Num() {
    const std::uint64_t r = Next();
    if (r % 64 == 0) return Hard(r / 64);
    const std::int64_t micro = static_cast<std::int64_t>(r % 10000000001u) - 5000000000;
    std::string s = micro < 0 ? "-" : "";
    const std::uint64_t a = static_cast<std::uint64_t>(micro < 0 ? -micro : micro);
    s += std::to_string(a / 1000000);
    std::string fraction = std::to_string(a % 1000000);
    s += '.';
    s += std::string(6 - fraction.size(), '0') + fraction;
    return s;
  }

  // Numbers whose 15-digit form is not their shortest one, or that sit at the notation limits.
  static std::string Hard(std::uint64_t r) {
    static const char* const kHard[] = {
        "0.30000000000000004", "0.1234567890123456789", "-2.718281828459045235", "1e-5",
        "0.001", "0.0001", "-0.00012345678901234", "1.5e20", "123456789012345678",
        "999999999999999.9", "99999999999999.99", "1e15", "1e16", "-0", "4.9e-324",
        "2.2250738585072014e-308", "1.7976931348623157e308", "0.00099999999999999995",
        "5e-324", "12345.678901234567", "-98765.43210987654", "1.0000000000000002"};
    constexpr std::size_t kCount = sizeof kHard / sizeof kHard[0];
    return kHard[r % kCount];
  }

  std::string Nums(int count) {
    std::string s;
    for (int k = 0; k < count; ++k) {
      if (k != 0) s += ' ';
      s += Num();
    }
    return s;
  }

  // Every block of 50 entities starts on another layer or in another colour, now and then with
  // another line type or width too.
  void Attributes(std::string& t, int block) {
    static const char kHex[] = "0123456789ABCDEF";
    if (block % 2 == 0) {
      Line(t, std::string("lg") + kHex[block / 2 % 16]);
      Line(t, std::string("ly") + kHex[block / 32 % 16]);
    } else {
      Line(t, "lc" + std::to_string(block % 9 + 1));
    }
    if (block % 7 == 0) Line(t, "lt" + std::to_string(block % 5 + 1));
    if (block % 11 == 0) Line(t, "lw" + std::to_string(block % 3));
  }

  void Entity(std::string& t, int i) {
    switch (i % 10) {
      case 0:
      case 1:
      case 2:
        Line(t, Nums(4));
        break;
      case 3:
        Line(t, "ci " + Nums(2) + " 12.5");
        break;
      case 4:
        Line(t, "ci " + Nums(2) + " 25 " + Nums(2) + " 1 0");
        break;
      case 5:
        if (i % 40 == 5) Line(t, "cn" + std::to_string(i % 11));
        if (i % 80 == 15) Line(t, "cn0 2.5 3 0.5 " + std::to_string(i % 9 + 1));
        Line(t, (i % 20 == 5 ? "cs " : "ch ") + Nums(2) + " 10 0 \"" +
                    (i % 30 == 5 ? "寸法 テキスト " : "Text line ") + std::to_string(i));
        break;
      case 6:
        if (i % 20 == 6) {
          Line(t, "pt " + Nums(2) + " 2 45 " + std::to_string(i % 19 - 7));
        } else {
          Line(t, "pt " + Nums(2));
        }
        break;
      case 7:
        switch (i / 10 % 4) {
          case 0:
            Line(t, "sl " + Nums(8));
            break;
          case 1:
            Line(t, "sl " + Nums(6));
            break;
          case 2:
            Line(t, "lc10 " + std::to_string(Next() % 16777216));
            Line(t, "sl " + Nums(4));
            break;
          default:
            Line(t, "sc " + Nums(2) + " 5 1 0 0 360 5");
            break;
        }
        break;
      case 8:
        Line(t, "pl");
        Line(t, Nums(4));
        Line(t, Nums(4));
        Line(t, "#");
        break;
      default:
        if (i % 30 == 9) {
          Line(t, "msg");
          Line(t, Nums(4));
          Line(t, "cs " + Nums(2) + " 10 0 \"" + (i % 60 == 9 ? "" : "1234.5"));
        } else {
          Line(t, "z1");
          Line(t, Nums(4));
        }
        break;
    }
  }

  std::mt19937_64 random_;
};

// FNV-1a over the bytes: a checksum of a whole answer that a test can hold as one number.
inline std::uint64_t Checksum(const std::string& bytes) {
  std::uint64_t h = 14695981039346656037u;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211u;
  }
  return h;
}

}  // namespace generated_drawing
