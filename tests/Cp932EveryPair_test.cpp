// The POSIX reading of code page 932 against iconv over every byte and every pair of bytes, so
// that a lead byte misread at an edge of its range (81, 9F, E0, FC and their neighbours) fails
// the native suite, not only the comparison with Windows under Wine. The reference is built here
// from iconv and the rules that Windows follows where the code page defines nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"

#if M726_POSIX
#include <iconv.h>
#endif

namespace {

#if M726_POSIX

constexpr char16_t kDefaultCharacter = 0x30FB;

bool IsLead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// iconv's one character for `bytes`, or 0 when it defines none.
class Iconv932 {
 public:
  Iconv932() : cd_(iconv_open("UTF-16LE", "CP932")) {}
  ~Iconv932() {
    if (ok()) iconv_close(cd_);
  }
  Iconv932(const Iconv932&) = delete;
  Iconv932& operator=(const Iconv932&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  char16_t One(std::string bytes) {
    unsigned char out[8] = {};
    char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || sizeof out - outLeft != 2) {
      return 0;
    }
    return static_cast<char16_t>(out[0] | (out[1] << 8));
  }

 private:
  iconv_t cd_;
};

// The character of a byte that is not a lead byte, as Windows gives it.
char16_t Single(Iconv932& iconv932, int b) {
  if (b < 0x80) return static_cast<char16_t>(b);
  if (b == 0x80) return 0x0080;
  if (b == 0xA0) return 0xF8F0;
  if (b >= 0xFD) return static_cast<char16_t>(0xF8F1 + (b - 0xFD));
  return iconv932.One(std::string(1, static_cast<char>(b)));
}

// What Windows makes of the two bytes `first`, `second` (and nothing after them).
std::u16string Expected(Iconv932& iconv932, int first, int second) {
  std::u16string text;
  if (IsLead(first)) {
    if (second == 0) return std::u16string(u"\u30FB\0", 2);
    const char16_t pair = iconv932.One({static_cast<char>(first), static_cast<char>(second)});
    text += pair != 0 ? pair : kDefaultCharacter;
    return text;
  }
  text += Single(iconv932, first);
  text += IsLead(second) ? kDefaultCharacter : Single(iconv932, second);
  return text;
}

#endif

TEST(Cp932EveryPair, EveryByteAndPairReadsAsIconvWithWindowsStandIns) {
  M726_POSIX_ONLY("iconv is the reference");
#if M726_POSIX
  testing_support::UnsetEnv("M726_CODEPAGE");
  Iconv932 iconv932;
  ASSERT_TRUE(iconv932.ok());
  int wrong = 0;
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string bytes = {static_cast<char>(first), static_cast<char>(second)};
      std::u16string out;
      ASSERT_TRUE(platform::AnsiToUtf16(bytes, out));
      const std::u16string expected = Expected(iconv932, first, second);
      if (out != expected && ++wrong <= 10) {
        ADD_FAILURE() << std::hex << "bytes " << first << ' ' << second << ": got "
                      << testing::PrintToString(out) << ", expected "
                      << testing::PrintToString(expected);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
#endif
}

// A lead byte at the end of the text has no partner, whatever came before it.
TEST(Cp932EveryPair, EveryLeadByteAloneAtTheEndIsTheDefaultCharacter) {
  M726_POSIX_ONLY("iconv is the reference");
#if M726_POSIX
  testing_support::UnsetEnv("M726_CODEPAGE");
  for (int b = 0x80; b < 256; ++b) {
    std::u16string out;
    ASSERT_TRUE(platform::AnsiToUtf16(std::string("ab") + static_cast<char>(b), out));
    if (IsLead(b)) {
      EXPECT_EQ(out, u"ab\u30FB") << std::hex << b;
    } else {
      EXPECT_EQ(out.size(), 3u) << std::hex << b;
    }
  }
#endif
}

}  // namespace
