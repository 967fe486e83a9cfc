// S_EntAllInPlace, the write-back that keeps the drawing as it came: on a generated drawing of
// every kind with curve groups among them, it writes what S_EntAll writes, in the same order,
// with each curve group as one polyline where it stood; a curve
// whose lines lie apart in the order list is one polyline where its first line stood; Escape
// stops it as it stops S_EntAll. Curves numbered against the order and a colour given for all
// are held as well.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/System.h"
#include "tests/support/GeneratedDrawing.h"

namespace {

std::string Lines(const TJGdata& jg) {
  std::string out;
  for (const String& line : jwwgaibu::OutputLines(jg)) out += platform::U8(line) + "\n";
  return out;
}

std::string Answer(TJGdata& jg, bool inPlace) {
  jg.S_Init();
  if (inPlace) {
    jg.S_EntAllInPlace(-1, -1, -1, -1, -1, -1, -1, -1);
  } else {
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  std::string out = Lines(jg);
  jg.StopJwwGaibu();
  return out;
}

TEST(WriteBackInPlace, TheGeneratedDrawingComesBackInItsOrderWithItsCurves) {
  const std::string text = "\xEF\xBB\xBF" + generated_drawing::Writer(726).Text(5000);
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempText(text));
  const std::string inPlace = Answer(jg, true);
  const std::string all = Answer(jg, false);
  // The generated curves are whole groups (pl ... #): without its polyline marks, the answer is
  // S_EntAll's, line for line, attribute lines included.
  std::string unmarked;
  int polylines = 0;
  for (size_t at = 0; at < inPlace.size();) {
    const size_t end = inPlace.find('\n', at) + 1;
    const std::string line = inPlace.substr(at, end - at);
    if (line == "pl\n") ++polylines;
    if (line != "pl\n" && line != "#\n") unmarked += line;
    at = end;
  }
  EXPECT_EQ(unmarked, all);
  std::vector<int> curves;
  for (const TJwwEntLine& l : jwwgaibu::Lines(static_cast<const TJGdata&>(jg))) {
    if (l.CrvNo > 0 && std::find(curves.begin(), curves.end(), l.CrvNo) == curves.end()) {
      curves.push_back(l.CrvNo);
    }
  }
  EXPECT_GT(curves.size(), 10u);
  EXPECT_EQ(polylines, static_cast<int>(curves.size()));
}

TEST(WriteBackInPlace, ACurveWhoseLinesLieApartIsOnePolylineWhereItsFirstLineStood) {
  TJGdata jg;
  jg.A_Circle(0, 0, 1);
  jg.A_BeginCurve();
  jg.A_Line(0, 0, 1, 0);
  jg.A_Circle(0, 0, 2);
  jg.A_Line(1, 0, 1, 1);
  jg.A_EndCurve();
  jg.A_Line(5, 5, 6, 6);
  EXPECT_EQ(Answer(jg, true),
            "lg0\nly0\nlc1\nlt1\nci 0 0 1\npl\n0 0 1 0\n1 0 1 1\n#\nci 0 0 2\n5 5 6 6\n");
}

TEST(WriteBackInPlace, CurvesNumberedAgainstTheOrderAreEachWrittenWhereTheyStood) {
  // The numbers are the transform's to set: a lower one may come after a higher one.
  TJGdata jg;
  jg.A_BeginCurve();
  jg.A_Line(0, 0, 1, 0);
  jg.A_EndCurve();
  jg.A_Circle(0, 0, 2);
  jg.A_BeginCurve();
  jg.A_Line(2, 2, 3, 3);
  jg.A_EndCurve();
  std::swap(jg.EntLine[0].CrvNo, jg.EntLine[1].CrvNo);
  EXPECT_EQ(Answer(jg, true),
            "lg0\nly0\nlc1\nlt1\npl\n0 0 1 0\n#\nci 0 0 2\npl\n2 2 3 3\n#\n");
}

TEST(WriteBackInPlace, AGivenColourHoldsForACurveAsForAnyLine) {
  TJGdata jg;
  jg.A_BeginCurve();
  jg.A_Line(0, 0, 1, 0);
  jg.A_Line(1, 0, 1, 1);
  jg.A_EndCurve();
  jg.A_Line(5, 5, 6, 6);
  jg.S_Init();
  jg.S_EntAllInPlace(-1, -1, 5, -1, -1, -1, -1, -1);
  const std::string out = Lines(jg);
  jg.StopJwwGaibu();
  EXPECT_EQ(out, "lg0\nly0\nlc5\nlt1\npl\n0 0 1 0\n1 0 1 1\n#\n5 5 6 6\n");
}

// A given layer group or layer, the first (0) and the last (15, written "F") alike, holds for a
// curve's lines as for any line, over those stored.
TEST(WriteBackInPlace, AGivenLayerHoldsForACurveUpToTheLast) {
  const struct {
    int group, layer;
    const char* attributes;
  } cases[] = {
      {15, -1, "lgF\nly3\n"},
      {-1, 15, "lg2\nlyF\n"},
      {0, 0, "lg0\nly0\n"},
      {-1, -1, "lg2\nly3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + " " + std::to_string(c.layer));
    TJGdata jg;
    jg.A_BeginCurve();
    jg.A_Line(0, 0, 1, 0);
    jg.A_Line(1, 0, 1, 1);
    jg.A_EndCurve();
    for (TJwwEntLine& line : jg.EntLine) line.att.LGrp = 2, line.att.Lay = 3;
    jg.S_Init();
    jg.S_EntAllInPlace(c.group, c.layer, -1, -1, -1, -1, -1, -1);
    const std::string out = Lines(jg);
    jg.StopJwwGaibu();
    EXPECT_EQ(out.substr(0, out.find("lc")), c.attributes) << out;
  }
}

TEST(WriteBackInPlace, EscapeStopsItAndEmptiesTheAnswer) {
  TJGdata jg;
  jg.A_Circle(0, 0, 1);
  platform::SetEscapeKeyHook([] { return true; });
  jg.S_Init();
  jg.S_EntAllInPlace(-1, -1, -1, -1, -1, -1, -1, -1);
  platform::SetEscapeKeyHook(nullptr);
  EXPECT_TRUE(jg.EscapeStopped());
  EXPECT_EQ(jg.t_MemN, 0);
}

TEST(WriteBackInPlace, InterleavedCurvesKeepTheirLinesInOrderAndEachAppearsOnce) {
  // Two curves whose lines alternate, numbered against the order, a line of neither between:
  // each is one polyline where its first line stood, with all its lines in their order.
  TJGdata jg;
  for (int i = 0; i < 6; ++i) jg.A_Line(i, 0, i, 1);
  jg.A_Circle(0, 0, 2);
  const int curveOf[] = {9, 4, 9, 0, 4, 9};
  for (int i = 0; i < 6; ++i) jg.EntLine[static_cast<size_t>(i)].CrvNo = curveOf[i];
  EXPECT_EQ(Answer(jg, true),
            "lg0\nly0\nlc1\nlt1\npl\n0 0 0 1\n2 0 2 1\n5 0 5 1\n#\npl\n1 0 1 1\n4 0 4 1\n#\n"
            "3 0 3 1\nci 0 0 2\n");
}

TEST(WriteBackInPlace, APolylineStartsWithTheAttributesOfItsFirstLine) {
  // Those before "pl" are the first line's; a later line of another colour brings its own
  // where it stands, as the write-back has always written it.
  TJGdata jg;
  jg.A_BeginCurve();
  jg.A_Line(0, 0, 1, 0);
  jg.A_Line(1, 0, 1, 1);
  jg.A_EndCurve();
  jg.EntLine[0].att.Col = 2;
  jg.EntLine[1].att.Col = 3;
  EXPECT_EQ(Answer(jg, true), "lg0\nly0\nlc2\nlt1\npl\n0 0 1 0\nlc3\n1 0 1 1\n#\n");
}

}  // namespace
