// The drawing commands run in-process: TForm1::RunDrawCommand with a prepared drawing state and
// command line, compared with the lines that the same attribute and shape operations write on
// their own, so that what is checked here is the choice of shape, its values, the response line
// and the last point.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/Encoding.h"
#include "platform/System.h"

namespace {

using platform::U16;
using Shape = std::function<void(TJGdata&)>;

struct Point {
  double x;
  double y;
};

void SetCommandLine(const std::vector<std::string>& args) {
#ifdef _WIN32
  std::vector<std::u16string> arguments;
  for (const std::string& a : args) arguments.push_back(U16(a));
  platform::ReplaceCommandLineArguments(std::move(arguments));
#else
  std::vector<std::string> argv = {"m726"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  platform::InitCommandLine(static_cast<int>(argv.size()), pointers.data());
#endif
}

std::vector<String> OutputLines(const TJGdata& jg) {
  return std::vector<String>(jg.t_Mem.begin(), jg.t_Mem.begin() + jg.t_MemN);
}

// A drawing state as the host hands it over: current attributes other than the defaults, so
// that the attribute lines are not all empty.
void PrepareState(TJGdata& jg, double axis) {
  jg.CurLGrp = 2;
  jg.CurLay = 11;
  jg.CurCol = 5;
  jg.CurLtp = 3;
  jg.CurWid = 0;
  jg.Jikukaku = axis;
  jg.S_Init();
}

// What the output line list must hold: the attribute lines, then the shape (if any), then the
// response line (if any).
std::vector<String> Expected(double axis, const Shape& shape, const char16_t* response) {
  TJGdata jg;
  PrepareState(jg, axis);
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  jg.S_Col(jg.CurCol, 0);
  jg.S_Ltp(jg.CurLtp, 0);
  jg.S_Wid(jg.CurWid);
  if (shape) shape(jg);
  if (response != nullptr) jg.SendMem(response);
  return OutputLines(jg);
}

class DrawCommandTest : public ::testing::Test {
 protected:
  // Runs the command with the last point `last`; returns the output line list.
  std::vector<String> Run(const std::vector<std::string>& args, Point last, double axis = 0.0) {
    SetCommandLine(args);
    form.JG = std::make_unique<TJGdata>();
    PrepareState(*form.JG, axis);
    form.LastPx = last.x;
    form.LastPy = last.y;
    form.RunDrawCommand();
    return OutputLines(*form.JG);
  }

  void TearDown() override { SetCommandLine({}); }

  TForm1 form;
};

struct DrawCase {
  const char* name;
  std::vector<std::string> args;
  Point last;
  Shape shape;            // null: no shape line
  const char16_t* response;  // null: no response line
  Point lastAfter;
};

// Test reports name a case by its label, not by the bytes of its record.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

const Shape kNoShape;

std::vector<DrawCase> DrawCases() {
  return {
      // Lines.
      {"LineAbsolute", {"/R1", "100", "0", "200", "0"}, {0, 0},
       [](TJGdata& g) { g.S_Line(100, 0, 200, 0); }, u"hr", {200, 0}},
      {"LineFromLastPointAlone", {"/R1", "@", "50", "0"}, {3, 4},
       [](TJGdata& g) { g.S_Line(3, 4, 50, 0); }, u"hr", {50, 0}},
      {"LineBothRelative", {"/R1", "@10", "0", "@0", "5"}, {1, 2},
       [](TJGdata& g) { g.S_Line(11, 2, 11, 7); }, u"hr", {11, 7}},
      {"LineEndAloneIsStart", {"/R1", "5", "5", "@"}, {1, 1}, kNoShape, u"h/m726.bat", {1, 1}},
      {"LineBothAlone", {"/R1", "@", "@"}, {7, 8}, kNoShape, u"h/m726.bat", {7, 8}},
      {"LineSamePoint", {"/R1", "1", "2", "1", "2"}, {9, 9}, kNoShape, u"h/m726.bat", {9, 9}},
      {"LineWithinTolerance", {"/R1", "1", "2", "1.00000000001", "2"}, {9, 9}, kNoShape,
       u"h/m726.bat", {9, 9}},
      {"LineNoValues", {"/R1"}, {9, 9}, kNoShape, u"h/m726.bat", {9, 9}},
      {"LineNotANumberIsZero", {"/R1", "abc", "0", "10", "0"}, {9, 9},
       [](TJGdata& g) { g.S_Line(0, 0, 10, 0); }, u"hr", {10, 0}},
      {"LineTooLargeIsZero", {"/R1", "1e999", "0", "5", "0"}, {9, 9},
       [](TJGdata& g) { g.S_Line(0, 0, 5, 0); }, u"hr", {5, 0}},
      {"LineEndBeyondDoubleRange", {"/R1", "@1e308", "0", "@1e308", "0"}, {1e308, 0}, kNoShape,
       u"h/m726.bat", {1e308, 0}},
      {"LineStartBeyondDoubleRange", {"/R1", "@1e308", "0", "0", "0"}, {1e308, 0}, kNoShape,
       u"h/m726.bat", {1e308, 0}},
      {"LineExtraValuesIgnored", {"/R1", "1", "0", "2", "0", "77", "88"}, {9, 9},
       [](TJGdata& g) { g.S_Line(1, 0, 2, 0); }, u"hr", {2, 0}},
      // Circles.
      {"Circle", {"/R2", "10", "20", "5"}, {0, 0}, [](TJGdata& g) { g.S_Circle(10, 20, 5); },
       u"hr", {10, 20}},
      {"CircleAtLastPoint", {"/R2", "@", "5"}, {1, 1}, [](TJGdata& g) { g.S_Circle(1, 1, 5); },
       u"hr", {1, 1}},
      {"CircleRadiusZero", {"/R2", "10", "20", "0"}, {3, 3}, kNoShape, u"h/m726.bat", {3, 3}},
      {"CircleRadiusNegative", {"/R2", "10", "20", "-1"}, {3, 3}, kNoShape, u"h/m726.bat", {3, 3}},
      {"CircleRadiusAtTolerance", {"/R2", "10", "20", "1e-10"}, {3, 3}, kNoShape, u"h/m726.bat",
       {3, 3}},
      {"CircleRadiusNotANumber", {"/R2", "10", "20", "r5"}, {3, 3}, kNoShape, u"h/m726.bat",
       {3, 3}},
      {"CircleCentreBeyondDoubleRange", {"/R2", "@0", "-1e308", "5"}, {0, -1e308}, kNoShape,
       u"h/m726.bat", {0, -1e308}},
      {"CircleRadiusMissing", {"/R2", "10", "20"}, {3, 3}, kNoShape, u"h/m726.bat", {3, 3}},
      // Arcs.
      {"ArcNegativeStartNormalised", {"/R3", "0", "0", "10", "-90", "90"}, {5, 5},
       [](TJGdata& g) { g.S_Arc(0, 0, 10, 270, 90, 1.0, 0.0); }, u"hr", {0, 0}},
      {"ArcZeroAnd360", {"/R3", "0", "0", "10", "0", "360"}, {5, 5}, kNoShape, u"h/m726.bat",
       {5, 5}},
      {"ArcEqualAngles", {"/R3", "0", "0", "10", "45", "405"}, {5, 5}, kNoShape, u"h/m726.bat",
       {5, 5}},
      {"ArcRadiusZero", {"/R3", "0", "0", "0", "10", "20"}, {5, 5}, kNoShape, u"h/m726.bat",
       {5, 5}},
      {"ArcAnglesMissing", {"/R3", "1", "2", "3"}, {5, 5}, kNoShape, u"h/m726.bat", {5, 5}},
      // Points and point marks.
      {"PointKind0", {"/R4", "1", "2", "0"}, {0, 0}, [](TJGdata& g) { g.S_Ten(1, 2); }, u"hr",
       {1, 2}},
      {"MarkKind1", {"/R4", "1", "2", "1"}, {0, 0}, [](TJGdata& g) { g.S_Mark(1, 2, 1, 0, -1); },
       u"hr", {1, 2}},
      {"MarkKind7", {"/R4", "1", "2", "7"}, {0, 0}, [](TJGdata& g) { g.S_Mark(1, 2, 1, 0, -7); },
       u"hr", {1, 2}},
      {"MarkKind8", {"/R4", "1", "2", "8"}, {6, 6}, kNoShape, u"h/m726.bat", {6, 6}},
      {"MarkKindMinus1", {"/R4", "1", "2", "-1"}, {6, 6}, kNoShape, u"h/m726.bat", {6, 6}},
      {"MarkKindEmpty", {"/R4", "1", "2", ""}, {6, 6}, kNoShape, u"h/m726.bat", {6, 6}},
      {"MarkKindMissing", {"/R4", "1", "2"}, {6, 6}, kNoShape, u"h/m726.bat", {6, 6}},
      {"MarkKindWordIsPoint", {"/R4", "1", "2", "abc"}, {6, 6}, [](TJGdata& g) { g.S_Ten(1, 2); },
       u"hr", {1, 2}},
      {"MarkKindDecimalIsPoint", {"/R4", "1", "2", "3.0"}, {6, 6},
       [](TJGdata& g) { g.S_Ten(1, 2); }, u"hr", {1, 2}},
      {"PointAtLastPointAlone", {"/R4", "@"}, {4, 5}, [](TJGdata& g) { g.S_Ten(4, 5); }, u"hr",
       {4, 5}},
      // Texts.
      {"Text", {"/R5", "1", "2", "0", "hello world"}, {0, 0},
       [](TJGdata& g) { g.S_Text(0, 1, 2, 10, 0, u"hello world"); }, u"hr", {1, 2}},
      {"TextKeepsBlanks", {"/R5", "1", "2", "0", " 日本 "}, {0, 0},
       [](TJGdata& g) { g.S_Text(0, 1, 2, 10, 0, u" 日本 "); }, u"hr", {1, 2}},
      {"TextOnlyFifthArgument", {"/R5", "1", "2", "0", "a", "b"}, {0, 0},
       [](TJGdata& g) { g.S_Text(0, 1, 2, 10, 0, u"a"); }, u"hr", {1, 2}},
      {"TextAfterLastPointAlone", {"/R5", "@", "0", "abc"}, {3, 4},
       [](TJGdata& g) { g.S_Text(0, 3, 4, 10, 0, u"abc"); }, u"hr", {3, 4}},
      {"TextBlanksOnly", {"/R5", "1", "2", "0", " \xE3\x80\x80 \t\x01"}, {8, 8}, kNoShape,
       u"h/m726.bat", {8, 8}},
      {"TextMissing", {"/R5", "1", "2", "0"}, {8, 8}, kNoShape, u"h/m726.bat", {8, 8}},
      // First arguments that are no mode: the attribute lines alone.
      {"LowerCaseMode", {"/r1", "1", "0", "2", "0"}, {8, 8}, kNoShape, nullptr, {8, 8}},
      {"ModeWithTrailingCharacter", {"/R1x", "1", "0", "2", "0"}, {8, 8}, kNoShape, nullptr,
       {8, 8}},
      {"UnknownMode", {"/R6", "1", "0", "2", "0"}, {8, 8}, kNoShape, nullptr, {8, 8}},
      {"BatchSwitchInLowerCase", {"/c", "a"}, {8, 8}, kNoShape, nullptr, {8, 8}},
  };
}

class DrawCommandCases : public DrawCommandTest,
                         public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawCommandCases, WritesShapeResponseAndLastPoint) {
  const DrawCase& c = GetParam();
  EXPECT_EQ(Run(c.args, c.last), Expected(0.0, c.shape, c.response));
  EXPECT_EQ(form.LastPx, c.lastAfter.x);
  EXPECT_EQ(form.LastPy, c.lastAfter.y);
}

INSTANTIATE_TEST_SUITE_P(Modes, DrawCommandCases, ::testing::ValuesIn(DrawCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The axis angle turns typed offsets, absolute and relative alike, and nothing else: the arc's
// angles and the text's tilt stay as typed.
TEST_F(DrawCommandTest, AxisAngleTurnsTypedOffsets) {
  const std::vector<String> out = Run({"/R1", "10", "0", "@10", "0"}, {0, 0}, 90.0);
  EXPECT_NEAR(form.LastPx, 0.0, 1e-12);
  EXPECT_NEAR(form.LastPy, 20.0, 1e-12);
  const double ex = form.LastPx;
  const double ey = form.LastPy;
  EXPECT_EQ(out, Expected(90.0, [&](TJGdata& g) { g.S_Line(ex / 2, 10, ex, ey); }, u"hr"));

  Run({"/R2", "@10", "0", "5"}, {1, 1}, 90.0);
  EXPECT_NEAR(form.LastPx, 1.0, 1e-12);
  EXPECT_NEAR(form.LastPy, 11.0, 1e-12);

  const std::vector<String> arc = Run({"/R3", "@", "3", "10", "20"}, {1, 1}, 30.0);
  EXPECT_EQ(arc, Expected(30.0, [](TJGdata& g) { g.S_Arc(1, 1, 3, 10, 20, 1.0, 0.0); }, u"hr"));
}

TEST_F(DrawCommandTest, TextTiltGivesDirectionOfLengthTen) {
  Run({"/R5", "0", "0", "90", "x"}, {0, 0});
  // Computed at run time, as the program does: folded by the compiler, the cosine near 90
  // degrees is the exact one, while MinGW's run-time cosl (the x87 instruction) differs from it
  // in the seventh digit of the tiny x direction.
  volatile long double degrees = 90.0L;
  const double angle = static_cast<double>(degrees / 180.0L * 3.14159265358979L);
  const double dx = static_cast<double>(std::cos(static_cast<long double>(angle)) * 10.0L);
  const double dy = static_cast<double>(std::sin(static_cast<long double>(angle)) * 10.0L);
  EXPECT_NEAR(dx, 0.0, 1e-12);
  EXPECT_NEAR(dy, 10.0, 1e-12);
  EXPECT_EQ(OutputLines(*form.JG),
            Expected(0.0, [&](TJGdata& g) { g.S_Text(0, 0, 0, dx, dy, u"x"); }, u"hr"));
}

}  // namespace
