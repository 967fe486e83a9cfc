// UTF-8 / UTF-16 conversions and the ANSI code page (932 unless M726_CODEPAGE says otherwise).
#include "platform/Encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Utf16.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::AnsiCodePage;
using platform::AnsiToUtf16;
using platform::U16;
using platform::Utf16ToAnsi;
using platform::Utf16ToUtf8;
using platform::Utf8ToUtf16;

// Sets M726_CODEPAGE for one test and puts the old value back.
class CodePageVariable {
 public:
  explicit CodePageVariable(const char* value) {
    if (const char* old = getenv("M726_CODEPAGE")) old_ = old;
    testing_support::SetEnv("M726_CODEPAGE", value);
  }
  ~CodePageVariable() {
    if (old_) {
      testing_support::SetEnv("M726_CODEPAGE", *old_);
    } else {
      testing_support::UnsetEnv("M726_CODEPAGE");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(Utf8ToUtf16, DecodesWellFormedText) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"", u""},
      {"REM m726", u"REM m726"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xEF\xBC\x8D\xE3\x82\xB3", u"\uFF0D\u30B3"},
      {"\xEF\xBD\xB1", u"\uFF71"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
  };
  for (const Case& c : cases) {
    std::u16string out = u"old";
    EXPECT_TRUE(Utf8ToUtf16(c.bytes, out)) << c.bytes;
    EXPECT_EQ(out, c.text) << c.bytes;
    EXPECT_EQ(Utf16ToUtf8(c.text), c.bytes);
  }
}

TEST(Utf8ToUtf16, RejectsMalformedTextAndLeavesOutputAlone) {
  const std::string cases[] = {
      "\x80",              // continuation byte alone
      "a\xC3",             // sequence cut off at the end
      "\xC3\x28",          // lead byte without its continuation
      "\xC0\x80",          // overlong NUL
      "\xE0\x80\xAF",      // overlong '/'
      "\xED\xA0\x80",      // encoded high surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xFF",              // never valid
      "\x83\x52",          // code page 932 bytes of a katakana
  };
  for (const std::string& bytes : cases) {
    std::u16string out = u"old";
    EXPECT_FALSE(Utf8ToUtf16(bytes, out)) << testing::PrintToString(bytes);
    EXPECT_EQ(out, u"old");
  }
}

TEST(Utf16ToUtf8, ReplacesUnpairedSurrogates) {
  EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xD800), u'a'}), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xDC00)}), "a\xEF\xBF\xBD");
  EXPECT_EQ(U16("a\xFF" "b"), u"a\uFFFDb");
}

// Code points taken out of UTF-16 one at a time, and put back: pairs are one code point, half a
// pair comes out as it stands, at either end of the text.
TEST(CodePoints, PairsJoinAndHalvesStayAsTheyAre) {
  const char16_t high = 0xD83D, low = 0xDE00;  // U+1F600 as a pair
  struct Case {
    std::u16string text;
    std::vector<char32_t> codePoints;
  };
  const Case cases[] = {
      {u"", {}},
      {u"a\u30B3\uFFFF", {U'a', U'\u30B3', U'\uFFFF'}},
      {std::u16string{high, low}, {0x1F600}},
      {u"\U00010000\U0010FFFF", {0x10000, 0x10FFFF}},
      {std::u16string{high}, {high}},
      {std::u16string{low, high}, {low, high}},
      {std::u16string{high, u'a', low}, {high, U'a', low}},
      {std::u16string{high, high, low}, {high, 0x1F600}},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> codePoints;
    std::u16string again;
    for (std::size_t pos = 0; pos < c.text.size();) {
      codePoints.push_back(platform::detail::NextCodePoint(c.text, pos));
      platform::detail::AppendUtf16(codePoints.back(), again);
    }
    EXPECT_EQ(codePoints, c.codePoints) << Utf16ToUtf8(c.text);
    EXPECT_EQ(again, c.text) << Utf16ToUtf8(c.text);
  }
}

TEST(AnsiCodePage, Is932UnlessTheVariableNamesAnother) {
  M726_POSIX_ONLY("M726_CODEPAGE picks the POSIX backend's code page; Windows has its own");
  {
    CodePageVariable variable("1252");
    EXPECT_EQ(AnsiCodePage(), 1252);
  }
  for (const char* bad : {"", "abc", "0", "-5", "932x", "70000", " 1252"}) {
    CodePageVariable variable(bad);
    EXPECT_EQ(AnsiCodePage(), 932) << '"' << bad << '"';
  }
  testing_support::UnsetEnv("M726_CODEPAGE");
  EXPECT_EQ(AnsiCodePage(), 932);
}

TEST(Cp932, ConvertsFullWidthAndKatakanaBothWays) {
  testing_support::UnsetEnv("M726_CODEPAGE");
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"REM m726a\uFF0D\u30B3\u30DE\u30F3\u30C9\u30E9\u30A4\u30F3",
       "REM m726a\x81\x7C\x83\x52\x83\x7D\x83\x93\x83\x68\x83\x89\x83\x43\x83\x93"},
      {u"\uFF08\uFF09\uFF38\uFF39\uFF5E", "\x81\x69\x81\x6A\x82\x77\x82\x78\x81\x60"},
      {u"\uFF71\uFF9F", "\xB1\xDF"},  // half-width katakana are single bytes
      {u"\u3000", "\x81\x40"},
      {u"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16ToAnsi(c.text), c.bytes);
    std::u16string out;
    EXPECT_TRUE(AnsiToUtf16(c.bytes, out));
    EXPECT_EQ(out, c.text);
  }
}

// The stand-ins that Windows gives; the comparison with Windows itself over every byte and pair
// runs under Wine.
TEST(Cp932, BytesTheCodePageDoesNotDefineBecomeWindowsStandIns) {
  testing_support::UnsetEnv("M726_CODEPAGE");
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"\x80", u"\u0080"},
      {"a\xA0", u"a\uF8F0"},
      {"\xFD\xFE\xFF", u"\uF8F1\uF8F2\uF8F3"},
      {"REM \x83", u"REM \u30FB"},           // a lead byte at the end
      {"\x85\x40z", u"\u30FBz"},             // a pair that the code page leaves empty
      {"\x81\x7Fz", u"\u30FBz"},             // a second byte that no pair has
      {std::string("\x83\0z", 3), std::u16string(u"\u30FB\0z", 3)},  // NUL stays itself
      {"\xFD\x40", u"\uF8F1@"},              // FD is no lead byte
  };
  for (const Case& c : cases) {
    std::u16string out = u"old";
    EXPECT_TRUE(AnsiToUtf16(c.bytes, out)) << testing::PrintToString(c.bytes);
    EXPECT_EQ(out, c.text) << testing::PrintToString(c.bytes);
  }
}

TEST(Cp932, UnmappableCharactersBecomeQuestionMarks) {
  testing_support::UnsetEnv("M726_CODEPAGE");
  struct Case {
    std::u16string text;
    std::string bytes;
  };
  const Case cases[] = {
      {u"a\u00E9b", "a?b"},
      {u"\uD55C\u30B3", "?\x83\x52"},
#if M726_POSIX
      // A surrogate pair is one character; Windows writes one ? for each of its two units.
      {u"x\U0001F600y", "x?y"},
#else
      {u"x\U0001F600y", "x??y"},
      {u"\U00020BB7", "??"},
#endif
      {std::u16string{char16_t(0xD800), u'z'}, "?z"},
      {std::u16string{u'z', char16_t(0xDC00)}, "z?"},
      {u"\u00E9\u00E9", "??"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16ToAnsi(c.text), c.bytes);
}

TEST(OtherCodePage, TheVariableSwitchesTheConversions) {
  M726_POSIX_ONLY("M726_CODEPAGE picks the POSIX backend's code page; Windows has its own");
  CodePageVariable variable("1252");
  EXPECT_EQ(Utf16ToAnsi(u"caf\u00E9 \u20AC"), "caf\xE9 \x80");
  EXPECT_EQ(Utf16ToAnsi(u"\u30B3"), "?");
  std::u16string out;
  EXPECT_TRUE(AnsiToUtf16("caf\xE9", out));
  EXPECT_EQ(out, u"caf\u00E9");
}

TEST(OtherCodePage, OneUnknownToTheConverterStillHandlesAscii) {
  M726_POSIX_ONLY("M726_CODEPAGE picks the POSIX backend's code page; Windows has its own");
  CodePageVariable variable("12345");
  EXPECT_EQ(Utf16ToAnsi(u"ab\u00E9\U0001F600"), "ab??");
  std::u16string out;
  EXPECT_TRUE(AnsiToUtf16("plain", out));
  EXPECT_EQ(out, u"plain");
  EXPECT_TRUE(AnsiToUtf16("a\xE9", out));
  EXPECT_EQ(out, u"a\uFFFD");
}

TEST(OtherCodePage, AByteThatItDoesNotDefineBecomesAStandIn) {
  M726_POSIX_ONLY("M726_CODEPAGE picks the POSIX backend's code page; Windows has its own");
  CodePageVariable variable("65001");
  std::u16string out;
  EXPECT_TRUE(AnsiToUtf16("a\xFF\r\nb\xE3\x82\xB3\r\nc\xE3", out));
  EXPECT_EQ(out, u"a\uFFFD\r\nb\u30B3\r\nc\uFFFD");
}

// A text put together from pieces whose bytes and decoded text are both known, in a random
// order, so that non-ASCII bytes and line breaks fall at every offset of the eight-byte blocks
// and of the lines that the decoders handle as a whole.
struct Piece {
  std::string bytes;
  std::u16string text;
};

struct Assembled {
  std::string bytes;
  std::u16string text;
};

Assembled Assemble(const std::vector<Piece>& pieces, std::mt19937& random, int maxPieces) {
  Assembled out;
  const int count = static_cast<int>(random() % static_cast<unsigned>(maxPieces + 1));
  for (int k = 0; k < count; ++k) {
    const Piece& piece = pieces[random() % pieces.size()];
    out.bytes += piece.bytes;
    out.text += piece.text;
  }
  return out;
}

TEST(Utf8ToUtf16, MixedAsciiAndJapaneseDecodeAtEveryOffset) {
  const std::vector<Piece> pieces = {
      {"a", u"a"},
      {"hk 0 ", u"hk 0 "},
      {"12345678", u"12345678"},
      {"\r\n", u"\r\n"},
      {"\xE3\x82\xB3", u"\u30B3"},            // three bytes
      {"\xC3\xA9", u"\u00E9"},                 // two bytes
      {"\xF0\x9F\x98\x80", u"\U0001F600"},    // four bytes, a surrogate pair
      {"\xEF\xBD\xB1", u"\uFF71"},
  };
  std::mt19937 random(726);
  for (int round = 0; round < 3000; ++round) {
    const Assembled a = Assemble(pieces, random, 24);
    std::u16string out;
    ASSERT_TRUE(Utf8ToUtf16(a.bytes, out)) << testing::PrintToString(a.bytes);
    ASSERT_EQ(out, a.text) << testing::PrintToString(a.bytes);
  }
}

TEST(Utf8ToUtf16, AMalformedByteFailsAtEveryOffset) {
  for (std::size_t offset = 0; offset < 24; ++offset) {
    for (const std::string bad : {"\x80", "\xC0\xAF", "\xE3\x82", "\xED\xA0\x80", "\xFF"}) {
      const std::string bytes = std::string(offset, 'a') + bad + "bcdefghijklmnop";
      std::u16string out = u"old";
      EXPECT_FALSE(Utf8ToUtf16(bytes, out)) << testing::PrintToString(bytes);
      EXPECT_EQ(out, u"old");
    }
  }
}

TEST(Cp932, MixedAsciiAndJapaneseDecodeAtEveryOffset) {
  testing_support::UnsetEnv("M726_CODEPAGE");
  const std::vector<Piece> pieces = {
      {"a", u"a"},
      {"hk 0 ", u"hk 0 "},
      {"12345678", u"12345678"},
      {"\\", u"\\"},
      {"\r\n", u"\r\n"},
      {"\n", u"\n"},
      {"\r", u"\r"},
      {"\x83\x52", u"\u30B3"},
      {"\x83\x5C", u"\u30BD"},  // the second byte is a backslash in ASCII
      {"\x81\x7C", u"\uFF0D"},
      {"\x81\x40", u"\u3000"},
      {"\xB1", u"\uFF71"},      // half-width katakana: one byte
  };
  std::mt19937 random(932);
  for (int round = 0; round < 3000; ++round) {
    const Assembled a = Assemble(pieces, random, 24);
    std::u16string out;
    ASSERT_TRUE(AnsiToUtf16(a.bytes, out)) << testing::PrintToString(a.bytes);
    ASSERT_EQ(out, a.text) << testing::PrintToString(a.bytes);
  }
}

TEST(Cp932, AnUndefinedByteDecodesAfterAnyAmountOfAscii) {
  testing_support::UnsetEnv("M726_CODEPAGE");
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // The last two: a lead byte takes a line break with it as its second byte, as Windows does.
  const Case bad[] = {{"\x80", u"\u0080"},
                      {"\xA0", u"\uF8F0"},
                      {"\xFD", u"\uF8F1"},
                      {"\x83\r\n", u"\u30FB\n"},
                      {"\x83\n", u"\u30FB"}};
  for (std::size_t offset = 0; offset < 24; ++offset) {
    for (const Case& c : bad) {
      const std::string bytes =
          "hk 0\r\n" + std::string(offset, 'a') + c.bytes + "hzs 1189 841\r\n";
      const std::u16string text =
          u"hk 0\r\n" + std::u16string(offset, u'a') + c.text + u"hzs 1189 841\r\n";
      std::u16string out;
      EXPECT_TRUE(AnsiToUtf16(bytes, out)) << testing::PrintToString(bytes);
      EXPECT_EQ(out, text) << testing::PrintToString(bytes);
    }
    const std::string cut = "hk 0\r\n" + std::string(offset, 'a') + "\x83";
    std::u16string out;
    EXPECT_TRUE(AnsiToUtf16(cut, out)) << testing::PrintToString(cut);
    EXPECT_EQ(out, u"hk 0\r\n" + std::u16string(offset, u'a') + u"\u30FB");
  }
}

TEST(OtherCodePage, OneWhoseAsciiBytesMeanOtherCharactersDecodesThemAll) {
  M726_POSIX_ONLY("M726_CODEPAGE picks the POSIX backend's code page; Windows has its own");
  CodePageVariable variable("500");  // EBCDIC: C1 is A, 25 is a line feed
  std::u16string out;
  EXPECT_TRUE(AnsiToUtf16("\xC1\xC2\x25\xC1", out));
  EXPECT_EQ(out, u"AB\nA");
}

TEST(OtherCodePage, AccentsComposeWithTheLetterBeforeThem) {
  M726_POSIX_ONLY("M726_CODEPAGE picks the POSIX backend's code page; Windows has its own");
  CodePageVariable variable("1258");  // EC is a combining acute accent
  std::u16string out;
  EXPECT_TRUE(AnsiToUtf16("plain\r\na\xEC\r\n", out));
  EXPECT_EQ(out, u"plain\r\n\u00E1\r\n");
}

}  // namespace
