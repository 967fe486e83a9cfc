// A_BeginCurve and A_EndCurve: the lines appended between them share a new curve number, which
// S_EntAllp writes back as one polyline and the reader reads back as one curve.
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/AppendCopy.h"
#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace {

using A = TJGdataTestAccess;

std::vector<int> CurveNumbers(const TJGdata& jg) {
  std::vector<int> out;
  for (const TJwwEntLine& l : jwwgaibu::Lines(jg)) out.push_back(l.CrvNo);
  return out;
}

std::vector<String> Output(const TJGdata& jg) {
  const auto lines = jwwgaibu::OutputLines(jg);
  return {lines.begin(), lines.end()};
}

TEST(CurveGroups, LinesBetweenBeginAndEndShareANewNumber) {
  TJGdata jg;
  A::ReadLines(jg, {u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"pl", u"5 5 6 6", u"#", u"9 9 8 8"});
  ASSERT_EQ(CurveNumbers(jg), (std::vector<int>{1, 1, 2, 0}));
  jg.A_Line(0, 0, 2, 2);  // no curve open: a single line, as always
  jg.A_BeginCurve();
  jg.A_Line(0, 0, 3, 0);
  jg.A_Circle(0, 0, 1);  // another kind in between leaves the curve open
  jg.A_Line(3, 0, 3, 3);
  jg.A_BeginCurve();  // the next curve
  jg.A_Line(3, 3, 0, 3);
  jg.A_EndCurve();
  jg.A_Line(7, 7, 8, 8);
  EXPECT_EQ(CurveNumbers(jg), (std::vector<int>{1, 1, 2, 0, 0, 3, 3, 4, 0}));
}

TEST(CurveGroups, TheNumberIsAboveEveryNumberInUse) {
  TJGdata jg;
  jg.A_Line(0, 0, 1, 1);
  jwwgaibu::Lines(jg)[0].CrvNo = 7;  // set in place by a transform
  jg.A_BeginCurve();
  jg.A_Line(1, 1, 2, 2);
  EXPECT_EQ(jg.EntLine[1].CrvNo, 8);
  // And the reader numbers the curves of a file read afterwards past it.
  A::ReadLines(jg, {u"pl", u"5 5 6 6"});
  EXPECT_EQ(jg.EntLine[2].CrvNo, 9);
}

// The number that the next A_BeginCurve gives (0: none left, the lines stay single lines), after
// what a transform did before.
struct NumberCase {
  const char* name;
  std::function<void(TJGdata&)> before;
  int expected;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NextCurveNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NextCurveNumber, IsAboveEveryNumberInUseAndTheReadersCount) {
  TJGdata jg;
  GetParam().before(jg);
  jg.A_BeginCurve();
  jg.A_Line(0, 0, 1, 1);
  EXPECT_EQ(jg.EntLine[static_cast<size_t>(jg.EntLineN - 1)].CrvNo, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextCurveNumber,
    ::testing::Values(
        NumberCase{"fresh_state", [](TJGdata&) {}, 1},
        NumberCase{"after_the_readers_curves",
                   [](TJGdata& jg) { A::ReadLines(jg, {u"pl", u"0 0 1 0", u"pl", u"1 1 2 2"}); },
                   3},
        // Curves opened by pl lines that no line followed: the reader's count alone holds them.
        NumberCase{"the_readers_count_above_every_line",
                   [](TJGdata& jg) { A::ReadLines(jg, {u"pl", u"0 0 1 0", u"pl", u"pl"}); }, 4},
        NumberCase{"the_readers_count_after_its_lines_left_their_curve",
                   [](TJGdata& jg) {
                     A::ReadLines(jg, {u"pl", u"0 0 1 0", u"pl", u"1 1 2 2"});
                     for (TJwwEntLine& l : jwwgaibu::Lines(jg)) l.CrvNo = 0;
                   },
                   3},
        NumberCase{"a_number_set_in_place_above_the_readers_count",
                   [](TJGdata& jg) {
                     A::ReadLines(jg, {u"pl", u"0 0 1 0", u"5 5 6 6"});
                     jwwgaibu::Lines(jg)[1].CrvNo = 40;
                   },
                   41},
        // Lines stored after a curve was opened (read, appended or copied) count at the next.
        NumberCase{"a_line_stored_since_the_last_curve",
                   [](TJGdata& jg) {
                     jg.A_BeginCurve();
                     jg.A_Line(0, 0, 1, 0);
                     jg.A_EndCurve();
                     const int i = jwwgaibu::AppendCopy(jg, jg.EntLine[0]);
                     jwwgaibu::Lines(jg)[static_cast<size_t>(i)].CrvNo = 70;
                   },
                   71},
        NumberCase{"a_line_read_since_the_last_curve",
                   [](TJGdata& jg) {
                     jg.A_BeginCurve();
                     A::ReadLines(jg, {u"7 7 8 8"});
                     jwwgaibu::Lines(jg)[0].CrvNo = 20;
                   },
                   21},
        NumberCase{"int_max_in_use", [](TJGdata& jg) {
                     jg.A_Line(0, 0, 1, 1);
                     jwwgaibu::Lines(jg)[0].CrvNo = INT_MAX;
                   },
                   0},
        NumberCase{"int_max_still_in_use_at_the_next_curve",
                   [](TJGdata& jg) {
                     jg.A_Line(0, 0, 1, 1);
                     jwwgaibu::Lines(jg)[0].CrvNo = INT_MAX;
                     jg.A_BeginCurve();
                     jg.A_Line(1, 1, 2, 2);
                   },
                   0},
        // The line of INT_MAX is gone (its count lowered in place): numbers are free again.
        NumberCase{"int_max_gone_with_a_lowered_count",
                   [](TJGdata& jg) {
                     jg.A_Line(0, 0, 1, 1);
                     jwwgaibu::Lines(jg)[0].CrvNo = INT_MAX;
                     jg.A_BeginCurve();
                     jg.EntLineN = 0;
                   },
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveGroups, NoNumberLeftGivesSingleLines) {
  TJGdata jg;
  jg.A_Line(0, 0, 1, 1);
  jwwgaibu::Lines(jg)[0].CrvNo = INT_MAX;
  jg.A_BeginCurve();
  jg.A_Line(1, 1, 2, 2);
  EXPECT_EQ(jg.EntLine[1].CrvNo, 0);
}

TEST(CurveGroups, DataInitClosesTheCurve) {
  TJGdata jg;
  jg.A_BeginCurve();
  jg.DataInit();
  jg.A_Line(0, 0, 1, 1);
  EXPECT_EQ(jg.EntLine[0].CrvNo, 0);
}

// Written back by S_EntAllp, an appended curve is one polyline, also when another curve's lines
// and other entities lie between its lines; read back, it is one curve again.
TEST(CurveGroups, WrittenBackAsOnePolylineAndReadBackAsOneCurve) {
  TJGdata jg;
  jg.S_Init();
  jg.A_BeginCurve();
  jg.A_Line(0, 0, 10, 0);
  jg.A_Circle(5, 5, 2);
  jg.A_Line(10, 0, 10, 10);
  jg.A_EndCurve();
  jg.A_Line(20, 20, 30, 30);
  jg.A_BeginCurve();
  jwwgaibu::AppendCopy(jg, jg.EntLine[0]);  // a copy joins the open curve
  jg.A_EndCurve();
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  const std::vector<String> expected = {
      u"lg0",        u"ly0", u"lc1", u"lt1",      u"ci 5 5 2", u"20 20 30 30", u"pl", u"0 0 10 0",
      u"10 0 10 10", u"#",   u"pl",  u"0 0 10 0", u"#"};
  EXPECT_EQ(Output(jg), expected);

  TJGdata back;
  A::ReadLines(back, Output(jg));
  EXPECT_EQ(CurveNumbers(back), (std::vector<int>{0, 1, 1, 2}));
}

}  // namespace
