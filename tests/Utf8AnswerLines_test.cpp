// Lines of a UTF-8 answer made only of characters just above ASCII (U+0080 and up), and lines
// where one such character sits anywhere among ASCII: the writer's shortcut for ASCII lines must
// not take any of them, so each is saved as its own UTF-8 bytes. The bytes are checked against
// an encoder written out here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::TempDir;

std::string Utf8Of(const std::u16string& line) {
  std::string out;
  for (std::size_t k = 0; k < line.size(); ++k) {
    char32_t c = line[k];
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < line.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (line[++k] - 0xDC00);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct AnswerCase {
  const char* name;
  std::vector<std::u16string> lines;
};

std::ostream& operator<<(std::ostream& os, const AnswerCase& c) { return os << c.name; }

std::u16string Repeat(char16_t c, std::size_t n) { return std::u16string(n, c); }

// Every length up to 70 (past the widths that a scan takes at once), each character once.
std::vector<std::u16string> Runs(char16_t first) {
  std::vector<std::u16string> lines;
  for (std::size_t n = 1; n <= 70; ++n) {
    std::u16string line;
    for (std::size_t k = 0; k < n; ++k) line += static_cast<char16_t>(first + k);
    lines.push_back(line);
  }
  return lines;
}

// One U+0080 at each position of an ASCII line of 70.
std::vector<std::u16string> OneAmongAscii() {
  std::vector<std::u16string> lines;
  for (std::size_t at = 0; at < 70; ++at) {
    std::u16string line(70, u'a');
    line[at] = 0x80;
    lines.push_back(line);
  }
  return lines;
}

class Utf8AnswerLines : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(Utf8AnswerLines, SavedAsTheirOwnBytes) {
  TJGdata jg;
  jg.MojiCode = true;
  std::string expected = "\xEF\xBB\xBF";
  for (const std::u16string& line : GetParam().lines) {
    jg.SendMem(line);
    expected += Utf8Of(line) + "\r\n";
  }
  TempDir dir;
  ASSERT_TRUE(jg.SaveTempFile(dir.u16file("JWC_TEMP.TXT")));
  EXPECT_EQ(testing_support::ReadBytes(dir.file("JWC_TEMP.TXT")), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Utf8AnswerLines,
    ::testing::Values(
        AnswerCase{"OnlyU0080", {Repeat(0x80, 1), Repeat(0x80, 2), Repeat(0x80, 33)}},
        AnswerCase{"OnlyU00FF", {Repeat(0xFF, 1), Repeat(0xFF, 17)}},
        AnswerCase{"OnlyU0100", {Repeat(0x100, 1), Repeat(0x100, 9)}},
        AnswerCase{"OnlyU07FF", {Repeat(0x7FF, 1), Repeat(0x7FF, 40)}},
        AnswerCase{"OnlyU0800", {Repeat(0x800, 1), Repeat(0x800, 40)}},
        AnswerCase{"OnlyUFFFF", {Repeat(0xFFFF, 3)}},
        AnswerCase{"Pairs", {u"\U00010000\U0010FFFF", u"a\U0001F600b"}},
        AnswerCase{"RunsFromU0080", Runs(0x80)},
        AnswerCase{"RunsFromU07C0", Runs(0x7C0)},
        AnswerCase{"OneAmongAscii", OneAmongAscii()},
        AnswerCase{"AsciiBetween", {u"lg0", Repeat(0x80, 5), u"hr", Repeat(0x7FF, 5), u"hq"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
