// Output lines longer than the line builder's buffer on the stack: texts and dimension texts of
// a few hundred to a few thousand characters, whose line moves to the heap while it is built.
// The key and numbers before the text, the text itself and the bytes of the saved answer (UTF-8
// and code page 932) must all come out whole; a write past a buffer is the sanitizer's finding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"
#include "platform/Encoding.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::U16;
using testing_support::TempDir;

const std::string kBom = "\xEF\xBB\xBF";

// `length` characters of a Japanese and ASCII mix that code page 932 holds (two bytes for the
// Japanese, one for the rest).
String LongText(std::size_t length) {
  const String pattern = u"長い文字列 text 12.5 ｶﾅ、";
  String text;
  while (text.size() < length) text += pattern;
  text.resize(length);
  return text;
}

// Numbers whose text is long (15 significant digits), so the part before the text is long too.
constexpr double kX1 = -1234.56789012345;
constexpr double kY1 = 0.000123456789012345;
constexpr double kX2 = 98765.4321098765;
constexpr double kY2 = -7.5;

String TextLine(const String& key, const String& text) {
  String line = key;
  for (double v : {kX1, kY1, kX2, kY2}) line += u" " + FloatToText(v);
  return line + u" \"" + text;
}

struct LongLineCase {
  const char* name;
  std::size_t length;  // characters of the text
  bool utf8;           // the host's file had the UTF-8 mark; else code page 932
};

std::ostream& operator<<(std::ostream& os, const LongLineCase& c) { return os << c.name; }

class LongOutputLines : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongOutputLines, TextAndDimensionLinesAreSavedWhole) {
  const LongLineCase& c = GetParam();
  const String text = LongText(c.length);
  TJGdata jg;
  jg.MojiCode = c.utf8;
  jg.S_Text(0, kX1, kY1, kX2, kY2, text);
  jg.S_Text(3, kX1, kY1, kX2, kY2, text);
  jg.S_Dim(0, 0, 10, 0, kX1, kY1, kX2, kY2, text);
  jg.S_Line(1, 2, 3, 4);  // a short line after the long ones is built on the stack again

  const std::vector<String> expected = {
      TextLine(u"ch", text), TextLine(u"cr", text), u"msg", u"0 0 10 0",
      TextLine(u"cs", text), u"1 2 3 4"};
  ASSERT_EQ(jg.t_MemN, static_cast<int>(expected.size()));
  for (std::size_t k = 0; k < expected.size(); ++k) {
    ASSERT_EQ(jg.t_Mem[k], expected[k]) << "line " << k;
  }

  std::string utf8Lines;
  for (const String& line : expected) utf8Lines += platform::Utf16ToUtf8(line) + "\r\n";
  TempDir dir;
  ASSERT_TRUE(jg.SaveTempFile(dir.u16file("JWC_TEMP.TXT")));
  EXPECT_EQ(testing_support::ReadBytes(dir.file("JWC_TEMP.TXT")),
            c.utf8 ? kBom + utf8Lines : testing_support::Cp932(utf8Lines));
}

// The part before the text is about 80 characters, so the line leaves the stack's 240 code units
// at texts of about 160: lengths just before and after that, and far beyond.
INSTANTIATE_TEST_SUITE_P(
    Lengths, LongOutputLines,
    ::testing::Values(LongLineCase{"Fits_Utf8", 100, true},
                      LongLineCase{"AtTheEdge_Cp932", 159, false},
                      LongLineCase{"JustPast_Cp932", 162, false},
                      LongLineCase{"JustPast_Utf8", 162, true},
                      LongLineCase{"SeveralHundred_Utf8", 400, true},
                      LongLineCase{"SeveralHundred_Cp932", 400, false},
                      LongLineCase{"FewThousand_Utf8", 3000, true},
                      LongLineCase{"FewThousand_Cp932", 3000, false},
                      LongLineCase{"TenThousand_Utf8", 10000, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The builder itself, with numbers written on both sides of the move to the heap and a text far
// longer than twice what it holds.
TEST(OutputLineBuilder, KeepsEverythingAcrossEachGrowth) {
  for (std::size_t head : {0, 1, 200, 239, 240, 241, 479, 480, 481}) {
    SCOPED_TRACE(head);
    exchange_lines::OutputLine line(u"ch");
    String expected = u"ch";
    const String first = LongText(head);
    line.Text(first);
    expected += first;
    for (int k = 0; k < 40; ++k) {
      const double v = k * -1234.56789012345 + 0.1;
      line.Float(v);
      expected += u" " + FloatToText(v);
      line.Int(-k * 1000003);
      expected += u" " + IntToText(-k * 1000003);
    }
    line.Digits(kY1);
    expected += FloatToText(kY1);
    const String tail = LongText(5000);
    line.Text(tail);
    expected += tail;
    EXPECT_EQ(String(line.view()), expected);
  }
}

}  // namespace
