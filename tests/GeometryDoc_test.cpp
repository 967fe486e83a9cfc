// The geometry section of the reference for transform writers (docs/transform-writers.md)
// against the library: each row of its table of examples is run (the lines read, the calls made,
// the result of the last one), and its code example is compiled as it stands in the text.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntViews.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/ReferenceTable.h"

namespace {

struct Row {
  std::vector<std::string> lines, calls, result;
  std::string text;
};

// The quoted pieces of a cell: `a` `b` gives a, b.
std::vector<std::string> Quoted(const std::string& cell) {
  std::vector<std::string> out;
  size_t at = 0;
  while ((at = cell.find('`', at)) != std::string::npos) {
    const size_t end = cell.find('`', at + 1);
    if (end == std::string::npos) break;
    out.push_back(cell.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return out;
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const std::vector<std::string>& cells :
       testing_support::ReferenceTableRows("geometry examples")) {
    if (cells.size() < 3) continue;
    rows.push_back({Quoted(cells[0]), Quoted(cells[1]), Quoted(cells[2]),
                    cells[0] + " | " + cells[1] + " | " + cells[2]});
  }
  return rows;
}

void Read(TJGdata& jg, const std::vector<std::string>& lines) {
  std::string bytes = "\xEF\xBB\xBF";  // UTF-8, for the texts in Japanese
  for (const std::string& l : lines) bytes += l + "\r\n";
  ASSERT_TRUE(jg.OpenTempText(bytes));
}

struct Call {
  std::string name;
  std::vector<double> args;
};

Call Parse(const std::string& text) {
  Call c;
  const size_t open = text.find('(');
  c.name = text.substr(0, open);
  if (open == std::string::npos) return c;
  std::string inner = text.substr(open + 1, text.rfind(')') - open - 1);
  for (char& ch : inner) {
    if (ch == ',') ch = ' ';
  }
  // strtod, so that inf and nan are numbers too.
  std::istringstream in(inner);
  for (std::string word; in >> word;) c.args.push_back(std::strtod(word.c_str(), nullptr));
  return c;
}

std::vector<double> Numbers(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

// Makes the call; a query sets `numbers` (empty with `empty` for an empty extent), a transform
// leaves them unset and gives its answer in `done`. False for a call this table does not know.
bool Make(TJGdata& jg, const Call& c, std::vector<double>& numbers, bool& empty, bool& query,
          bool& done) {
  const auto& a = c.args;
  query = true;
  empty = false;
  auto point = [&](jwwgaibu::Point p) { numbers = {p.x, p.y}; };
  if (c.name == "ArcStart") {
    point(jwwgaibu::ArcStart(jg.EntArc[0]));
  } else if (c.name == "ArcEnd") {
    point(jwwgaibu::ArcEnd(jg.EntArc[0]));
  } else if (c.name == "ArcPointAt" && a.size() == 1) {
    point(jwwgaibu::ArcPointAt(jg.EntArc[0], a[0]));
  } else if (c.name == "Extent") {
    const jwwgaibu::Box b = jwwgaibu::Extent(static_cast<const TJGdata&>(jg));
    empty = b.empty();
    numbers = {b.x1, b.y1, b.x2, b.y2};
  } else if (c.name == "TextWidth") {
    numbers = {jwwgaibu::TextWidth(jg.EntText[0])};
  } else if (c.name == "BoxOfText") {
    const jwwgaibu::TextBox b = jwwgaibu::BoxOfText(jg.EntText[0]);
    numbers.clear();
    for (const auto& p : b.corner) {
      numbers.push_back(p.x);
      numbers.push_back(p.y);
    }
  } else {
    query = false;
    if (c.name == "Move" && a.size() == 2) {
      done = jwwgaibu::Move(jg, a[0], a[1]);
    } else if (c.name == "Rotate" && a.size() == 3) {
      done = jwwgaibu::Rotate(jg, a[0], a[1], a[2]);
    } else if (c.name == "Scale" && a.size() == 3) {
      done = jwwgaibu::Scale(jg, a[0], a[1], a[2]);
    } else if (c.name == "Mirror" && a.size() == 4) {
      done = jwwgaibu::Mirror(jg, a[0], a[1], a[2], a[3]);
    } else {
      return false;
    }
  }
  return true;
}

// The lines S_EntAll writes for the drawing, split into words.
std::vector<std::vector<std::string>> Written(TJGdata& jg) {
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  std::vector<std::vector<std::string>> out;
  for (const String& line : jwwgaibu::OutputLines(jg)) {
    std::istringstream in(platform::U8(line));
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    out.push_back(words);
  }
  return out;
}

bool SameWord(const std::string& a, const std::string& b) {
  if (a == b) return true;
  char* end1 = nullptr;
  char* end2 = nullptr;
  const double x = std::strtod(a.c_str(), &end1), y = std::strtod(b.c_str(), &end2);
  if (*end1 != '\0' || *end2 != '\0' || end1 == a.c_str() || end2 == b.c_str()) return false;
  return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x));
}

TEST(GeometryDoc, EveryExampleGivesWhatTheTableShows) {
  const std::vector<Row> rows = Rows();
  ASSERT_GE(rows.size(), 40u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    TJGdata jg;
    Read(jg, row.lines);
    std::vector<double> numbers;
    bool empty = false, query = false, done = true;
    for (const std::string& call : row.calls) {
      ASSERT_TRUE(Make(jg, Parse(call), numbers, empty, query, done)) << "unknown call " << call;
    }
    ASSERT_FALSE(row.result.empty());
    if (query) {
      if (row.result[0] == "empty") {
        EXPECT_TRUE(empty);
        continue;
      }
      EXPECT_FALSE(empty);
      const std::vector<double> expected = Numbers(row.result[0]);
      ASSERT_EQ(expected.size(), numbers.size());
      for (size_t i = 0; i < expected.size(); ++i) {
        // The table gives seven decimals.
        EXPECT_NEAR(numbers[i], expected[i], 1e-7 * std::max(1.0, std::fabs(expected[i])))
            << "number " << i;
      }
      continue;
    }
    // "refused": the transform answered false, and the drawing is the lines after the word.
    const bool refused = row.result[0] == "refused";
    EXPECT_EQ(done, !refused);
    TJGdata expected;
    Read(expected, refused ? std::vector<std::string>(row.result.begin() + 1, row.result.end())
                           : row.result);
    const auto want = Written(expected);
    const auto got = Written(jg);
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
      ASSERT_EQ(want[i].size(), got[i].size()) << "line " << i;
      for (size_t k = 0; k < want[i].size(); ++k) {
        EXPECT_TRUE(SameWord(want[i][k], got[i][k]))
            << "line " << i << " word " << k << ": " << got[i][k] << ", not " << want[i][k];
      }
    }
  }
}

void WholeDrawing(TJGdata& jg) {
#include "doc-examples/geometry-whole-drawing.inc"
}

// The code of the section: a line and a point, moved, turned, scaled and mirrored in turn, and
// the bottom of their extent drawn.
TEST(GeometryDoc, TheWholeDrawingExampleRunsAsItReads) {
  TJGdata jg;
  Read(jg, {"0 0 10 0", "pt 5 5"});
  WholeDrawing(jg);
  // (0, 0)-(10, 0): moved to (10, 0)-(20, 0), turned to (0, 10)-(0, 20), scaled to
  // (0, 20)-(0, 40), mirrored about x = 0 (still on it). (5, 5): (15, 5), (-5, 15), (-10, 30),
  // (10, 30).
  const TJwwEntLine& l = jg.EntLine[0];
  EXPECT_NEAR(l.x1, 0, 1e-9);
  EXPECT_NEAR(l.y1, 20, 1e-9);
  EXPECT_NEAR(l.y2, 40, 1e-9);
  EXPECT_NEAR(jg.EntPnt[0].px, 10, 1e-9);
  EXPECT_NEAR(jg.EntPnt[0].py, 30, 1e-9);
  ASSERT_EQ(jg.EntLineN, 2);
  const TJwwEntLine& bottom = jg.EntLine[1];
  EXPECT_NEAR(bottom.x1, 0, 1e-9);
  EXPECT_NEAR(bottom.x2, 10, 1e-9);
  EXPECT_NEAR(bottom.y1, 20, 1e-9);
}

}  // namespace
