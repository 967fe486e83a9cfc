// The section "Common transform work" of the reference for transform writers
// (docs/transform-writers.md) against the library: each code example there is the code that a
// test here runs (compared token for token), on the drawing shown there, and the lines shown
// after it are what the re-emission then writes; the table of typed numbers is what
// TryStrToFloat and TryStrToInt give.
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/MyFunc.h"
#include "exchange/AppendCopy.h"
#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/System.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string> DocLines() {
  std::ifstream in(std::string(M726_SOURCE_DIR) + "/docs/transform-writers.md");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fenced block right after the marker "<!-- additions: NAME -->", line by line.
std::vector<std::string> DocBlock(const std::string& name) {
  const std::vector<std::string> lines = DocLines();
  const std::string marker = "<!-- additions: " + name + " -->";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != marker) continue;
    std::vector<std::string> block;
    size_t j = i + 1;
    if (j >= lines.size() || lines[j].rfind("```", 0) != 0) break;
    for (++j; j < lines.size() && lines[j] != "```"; ++j) block.push_back(lines[j]);
    return block;
  }
  ADD_FAILURE() << "no block " << name << " in the reference";
  return {};
}

// Code as the preprocessor's # writes it: comments dropped, every run of blanks one space.
std::string Tokens(const std::string& code) {
  std::string out;
  bool blank = false;
  for (char c : code) {
    if (c == ' ' || c == '\n' || c == '\t') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::string DocCode(const std::string& name) {
  std::string code;
  for (std::string line : DocBlock(name)) {
    if (const size_t comment = line.find("//"); comment != std::string::npos) line.erase(comment);
    code += line + "\n";
  }
  return Tokens(code);
}

// An example of the reference: its code as text, and the same code run on `jg`.
#define DOC_EXAMPLE(Name, ...)                                 \
  const std::string k##Name = #__VA_ARGS__;                    \
  void Name(TJGdata& jg) { __VA_ARGS__ }

// clang-format off
DOC_EXAMPLE(Copy,
const int i = jwwgaibu::AppendCopy(jg, jg.EntCirc[0]);
jg.EntCirc[static_cast<size_t>(i)].cx += 20;
)
DOC_EXAMPLE(Views,
for (TJwwEntCircle& c : jwwgaibu::Circles(jg)) c.cr *= 2;
for (TJwwEntLine& l : jwwgaibu::Lines(jg)) l.y2 += 1;
)
DOC_EXAMPLE(Escape,
jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
if (jg.EscapeStopped()) {
  jg.StopJwwGaibu();
} else {
  jg.SendMem(u"hr");
}
)
DOC_EXAMPLE(Curve,
jg.A_BeginCurve();
for (int k = 0; k < 2; ++k) {
  const int i = jwwgaibu::AppendCopy(jg, jg.EntLine[static_cast<size_t>(k)]);
  jwwgaibu::Lines(jg)[static_cast<size_t>(i)].x1 += 30;
  jwwgaibu::Lines(jg)[static_cast<size_t>(i)].x2 += 30;
}
jg.A_EndCurve();
jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
)
// clang-format on

class AdditionsDoc : public ::testing::Test {
 protected:
  // The reference's drawing, read as a transform reads the host's file.
  void SetUp() override {
    std::string bytes;
    for (const std::string& line : DocBlock("drawing")) bytes += line + "\r\n";
    testing_support::WriteBytes(dir.file("JWC_TEMP.TXT"), bytes);
    ASSERT_TRUE(jg.OpenTempFile(dir.u16file("JWC_TEMP.TXT")));
    jg.S_Init();
  }

  std::vector<std::string> Output() const {
    std::vector<std::string> out;
    for (const String& line : jwwgaibu::OutputLines(jg)) out.push_back(platform::U8(line));
    return out;
  }

  // The lines of the file that SaveTempFile writes.
  std::vector<std::string> SavedFile() {
    EXPECT_TRUE(jg.SaveTempFile(dir.u16file("answer.txt")));
    std::vector<std::string> lines;
    std::istringstream in(testing_support::ReadBytes(dir.file("answer.txt")));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  testing_support::TempDir dir;
  TJGdata jg;
};

TEST_F(AdditionsDoc, AppendCopy) {
  EXPECT_EQ(DocCode("copy-code"), kCopy);
  Copy(jg);
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Output(), DocBlock("copy-lines"));
}

TEST_F(AdditionsDoc, WritableViews) {
  EXPECT_EQ(DocCode("views-code"), kViews);
  Views(jg);
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(Output(), DocBlock("views-lines"));
}

TEST_F(AdditionsDoc, EscapeAnswer) {
  EXPECT_EQ(DocCode("escape-code"), kEscape);
  platform::SetEscapeKeyHook([] { return true; });
  Escape(jg);
  platform::SetEscapeKeyHook(nullptr);
  EXPECT_TRUE(Output().empty());
  EXPECT_EQ(SavedFile(), DocBlock("escape-lines"));
}

TEST_F(AdditionsDoc, EscapeAnswerWithoutEscape) {
  Escape(jg);
  ASSERT_FALSE(Output().empty());
  EXPECT_EQ(Output().back(), "hr");
}

TEST_F(AdditionsDoc, CurveOfCopies) {
  EXPECT_EQ(DocCode("curve-code"), kCurve);
  Curve(jg);
  EXPECT_EQ(Output(), DocBlock("curve-lines"));
}

// "true, 2.5" or "false" for each function, from the table between its markers.
TEST(AdditionsDocNumbers, TableIsWhatTheFunctionsGive) {
  const std::vector<std::string> lines = DocLines();
  int rows = 0;
  bool inside = false;
  for (const std::string& line : lines) {
    if (line == "<!-- additions: numbers -->") inside = true;
    if (line == "<!-- additions: numbers end -->") break;
    if (!inside || line.rfind("| ", 0) != 0 || line.rfind("| Text", 0) == 0) continue;
    std::vector<std::string> cells;
    size_t start = 2;
    for (size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 3) {
      cells.push_back(line.substr(start, bar - start));
    }
    ASSERT_EQ(cells.size(), 2u) << line;
    cells.push_back(line.substr(start, line.size() - start - 2));
    std::string text = cells[0];
    if (text == "(empty)") {
      text.clear();
    } else {
      ASSERT_TRUE(text.size() >= 2 && text.front() == '`' && text.back() == '`') << line;
      text = text.substr(1, text.size() - 2);
    }
    SCOPED_TRACE(line);
    const String s = platform::U16(text);
    double f = 99;
    const bool isFloat = TryStrToFloat(s, f);
    std::ostringstream fo;
    fo.precision(17);
    if (isFloat) {
      fo << "true, " << (f == 0 && std::signbit(f) ? "-0" : "");
      if (!(f == 0 && std::signbit(f))) fo << f;
    } else {
      fo << "false";
    }
    EXPECT_EQ(fo.str(), cells[1]);
    if (!isFloat) {
      EXPECT_EQ(f, 99);
    }
    int n = 99;
    const bool isInt = TryStrToInt(s, n);
    EXPECT_EQ(isInt ? "true, " + std::to_string(n) : std::string("false"), cells[2]);
    if (!isInt) {
      EXPECT_EQ(n, 99);
    }
    ++rows;
  }
  EXPECT_GE(rows, 10);
}

TEST(AdditionsDocGeometry, TheQuarterTurnAndTheDistanceAsStated) {
  double rx = 0, ry = 0;
  RotatePoint(100, 0, 0, 0, 90, rx, ry);
  EXPECT_EQ(platform::U8(FloatToText(rx)).substr(0, 6), "1.6192");
  EXPECT_NEAR(rx, 1.6192e-13, 1e-17);
  EXPECT_EQ(ry, 100.0);
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
}

}  // namespace
