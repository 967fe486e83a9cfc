// The whole answer of a write-back run (OpenTempFile, S_Init, S_EntAll or S_EntAllp,
// SaveTempFile) on a generated drawing of 20000 mixed entities, held as a checksum and a length
// taken before the write path was made faster: any change of a byte in any line shows here. The
// same for FloatToText over many doubles, random bit patterns and short decimals alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/GeneratedDrawing.h"
#include "tests/support/TestSupport.h"

namespace {

using generated_drawing::Checksum;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

constexpr int kEntities = 20000;
constexpr std::uint64_t kSeed = 726;

enum class Run { EntAll, EntAllp, EntAllOverrides };

struct AnswerCase {
  const char* name;
  bool utf8;  // the host's file begins with the UTF-8 mark; else it is in code page 932
  Run run;
  std::uint64_t checksum;
  std::size_t length;
};

std::ostream& operator<<(std::ostream& os, const AnswerCase& c) { return os << c.name; }

const std::string& DrawingText() {
  static const std::string text = generated_drawing::Writer(kSeed).Text(kEntities);
  return text;
}

// The answer file's bytes after one write-back run over the generated drawing.
std::string Answer(const AnswerCase& c) {
  TempDir dir;
  const std::string& text = DrawingText();
  WriteBytes(dir.file("JWC_TEMP.TXT"),
             c.utf8 ? "\xEF\xBB\xBF" + text : testing_support::Cp932(text));
  TJGdata jg;
  EXPECT_TRUE(jg.OpenTempFile(dir.u16file("JWC_TEMP.TXT")));
  jg.S_Init();
  switch (c.run) {
    case Run::EntAll:
      jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
      break;
    case Run::EntAllp:
      jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
      break;
    case Run::EntAllOverrides:
      jg.S_EntAll(3, 16, 10, 2, 1, 5, 4, 0x123456);
      break;
  }
  EXPECT_TRUE(jg.SaveTempFile(dir.u16file("JWC_TEMP.TXT")));
  return ReadBytes(dir.file("JWC_TEMP.TXT"));
}

class WriteBackIdentity : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(WriteBackIdentity, AnswerIsByteForByteTheRecordedOne) {
  const AnswerCase& c = GetParam();
  if (!c.utf8 && platform::AnsiCodePage() != 932) {
    GTEST_SKIP() << "the ANSI answers were recorded in code page 932";
  }
  const std::string answer = Answer(c);
  EXPECT_EQ(answer.size(), c.length);
  EXPECT_EQ(Checksum(answer), c.checksum) << "0x" << std::hex << Checksum(answer);
}

INSTANTIATE_TEST_SUITE_P(
    GeneratedDrawing, WriteBackIdentity,
    ::testing::Values(
        AnswerCase{"Utf8EntAll", true, Run::EntAll, 0x5faaafb30a88bdcf, 1145939},
        AnswerCase{"Utf8EntAllp", true, Run::EntAllp, 0x274598bac530be75, 1164620},
        AnswerCase{"Utf8Overrides", true, Run::EntAllOverrides, 0x306fac0a6832e3b5, 1138718},
        AnswerCase{"AnsiEntAll", false, Run::EntAll, 0xf2e872b2b9f3a2f8, 1141930},
        AnswerCase{"AnsiEntAllp", false, Run::EntAllp, 0x8e4ba625e3fc9848, 1160611},
        AnswerCase{"AnsiOverrides", false, Run::EntAllOverrides, 0x78759c9563749f54, 1134709}),
    [](const auto& info) { return std::string(info.param.name); });

// FloatToText of many doubles, joined: random bit patterns (every exponent, denormals, the
// specials), short decimals as exchange files hold them, and integers.
TEST(FloatToTextIdentity, ManyDoublesGiveTheRecordedTexts) {
  std::mt19937_64 random(kSeed);
  std::string joined;
  for (int k = 0; k < 300000; ++k) {
    const std::uint64_t r = random();
    double v = 0;
    switch (k % 3) {
      case 0:
        std::memcpy(&v, &r, sizeof v);
        break;
      case 1:
        v = static_cast<double>(static_cast<std::int64_t>(r % 20000000001u) - 10000000000) /
            static_cast<double>(1u << (r >> 60)) / 1000.0;
        break;
      default:
        v = static_cast<double>(static_cast<std::int64_t>(r >> 11) - (std::int64_t{1} << 52));
        break;
    }
    joined += platform::U8(FloatToText(v));
    joined += '\n';
  }
  EXPECT_EQ(joined.size(), 5668353u);
  EXPECT_EQ(Checksum(joined), 0x8b7711471d8d22a5u) << "0x" << std::hex << Checksum(joined);
}

}  // namespace
