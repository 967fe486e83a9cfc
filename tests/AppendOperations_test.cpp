// Tests of the in-memory append operations: the attribute setters with their normalising and
// RGB results, the tests that keep shapeless input out, the fields of each appended record, the
// block-wise growth of the lists, and the way appended entities are written back.
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TestSupport.h"

namespace {

using A = TJGdataTestAccess;

// ---- Attribute setters ----

struct SetterCase {
  // The label also becomes the test's name suffix through CaseName, so two labels must still
  // differ once their blanks and signs have turned into underscores.
  const char* name;
  // Left empty in the rows that need no host values. Calling an empty std::function throws, so the
  // test asks first whether there is anything to run.
  std::function<void(TJGdata&)> prepare;  // host values read before
  std::function<void(TJGdata&)> call;
  std::function<int(TJGdata&)> field;
  int expected;
};

// Test reports name a case by its label, not by the bytes of its record.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

// Mode 1 turns a serial number into a code: colour 11 becomes 11 + 91 = 102, line type 18 becomes
// 19 and line type 19 becomes 31. The attribute rows show a mask with one rule on top:
// 1+2+4+16+32+64 is cut to 23, and bit 8 survives only without bit 16, so 8+1 stays 9 but 24
// becomes 16. With -1 every bit is set, and 8 gives way again, leaving 23. The width rows show
// that the current width replaces -1 before the range check, since a current 30001 ends as 0.
const SetterCase kSetterCases[] = {
    {"lgrp unchecked", {}, [](TJGdata& jg) { jg.A_LGrp(40); }, A::LGrp, 40},
    {"lay unchecked", {}, [](TJGdata& jg) { jg.A_Lay(-3); }, A::Lay, -3},
    {"col code", {}, [](TJGdata& jg) { jg.A_Col(11, 0); }, A::Col, 11},
    {"col serial", {}, [](TJGdata& jg) { jg.A_Col(11, 1); }, A::Col, 102},
    {"col serial 0 is current", [](TJGdata& jg) { jg.CurCol = 7; },
     [](TJGdata& jg) { jg.A_Col(0, 1); }, A::Col, 7},
    {"col mode 2 is a code", {}, [](TJGdata& jg) { jg.A_Col(11, 2); }, A::Col, 11},
    {"ltp code", {}, [](TJGdata& jg) { jg.A_Ltp(19, 0); }, A::Ltp, 19},
    {"ltp serial", {}, [](TJGdata& jg) { jg.A_Ltp(19, 1); }, A::Ltp, 31},
    {"ltp serial 18", {}, [](TJGdata& jg) { jg.A_Ltp(18, 1); }, A::Ltp, 19},
    {"wid", {}, [](TJGdata& jg) { jg.A_Wid(30000); }, A::Wid, 30000},
    {"wid too large", {}, [](TJGdata& jg) { jg.A_Wid(30001); }, A::Wid, 0},
    {"wid negative", {}, [](TJGdata& jg) { jg.A_Wid(-2); }, A::Wid, 0},
    {"wid -1 is current", [](TJGdata& jg) { jg.CurWid = 25; }, [](TJGdata& jg) { jg.A_Wid(-1); },
     A::Wid, 25},
    {"wid -1 with a current too large", [](TJGdata& jg) { jg.CurWid = 30001; },
     [](TJGdata& jg) { jg.A_Wid(-1); }, A::Wid, 0},
    {"mbs", {}, [](TJGdata& jg) { jg.A_Mbs(8); }, A::Mbs, 8},
    {"mbs out of range", {}, [](TJGdata& jg) { jg.A_Mbs(9); }, A::Mbs, 0},
    {"mbs negative", {}, [](TJGdata& jg) { jg.A_Mbs(-1); }, A::Mbs, 0},
    {"pcol code", {}, [](TJGdata& jg) { jg.A_PCol(12, 0); }, A::PtCol, 12},
    {"pcol serial", {}, [](TJGdata& jg) { jg.A_PCol(12, 1); }, A::PtCol, 103},
    {"scol", {}, [](TJGdata& jg) { jg.A_SCol(16777215); }, A::SlCol, 16777215},
    {"scol too large", {}, [](TJGdata& jg) { jg.A_SCol(16777216); }, A::SlCol, 0},
    {"scol negative", {}, [](TJGdata& jg) { jg.A_SCol(-5); }, A::SlCol, 0},
    {"scol rgb", {}, [](TJGdata& jg) { jg.A_SColRGB(1, 2, 3); }, A::SlCol, 1 + 2 * 256 + 3 * 65536},
    {"scol rgb out of range parts",
     {},
     [](TJGdata& jg) { jg.A_SColRGB(256, -1, 255); },
     A::SlCol,
     255 * 65536},
    {"attr keeps 1 2 4 16",
     {},
     [](TJGdata& jg) { jg.A_Attr(1 | 2 | 4 | 16 | 32 | 64); },
     A::Attr,
     23},
    {"attr 8 without 16", {}, [](TJGdata& jg) { jg.A_Attr(8 | 1); }, A::Attr, 9},
    {"attr 8 with 16", {}, [](TJGdata& jg) { jg.A_Attr(24); }, A::Attr, 16},
    {"attr negative", {}, [](TJGdata& jg) { jg.A_Attr(-1); }, A::Attr, 23},
};

class SetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(SetterTest, SetsTheWorkingAttribute) {
  TJGdata jg;
  if (GetParam().prepare) GetParam().prepare(jg);
  // Both counts are taken after the preparation, so the comparison below judges the setter alone:
  // it may change working state but must neither append an entity nor write an output line.
  const int entN = jg.EntN;
  const int memN = jg.t_MemN;
  GetParam().call(jg);
  EXPECT_EQ(GetParam().field(jg), GetParam().expected);
  EXPECT_EQ(jg.EntN, entN);
  EXPECT_EQ(jg.t_MemN, memN);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so "wid -1 is
// current" becomes "wid__1_is_current".
std::string CaseName(const char* name) {
  std::string s;
  // isalnum is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast to unsigned char.
  for (const char* c = name; *c; ++c)
    s += (std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
  return s;
}

INSTANTIATE_TEST_SUITE_P(AllSetters, SetterTest, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(AppendSetterTest, RgbResultsFollowTheStoredCode) {
  struct Case {
    std::function<void(TJGdata&)> call;
    int aCol;
  };
  // An RGB value holds red in the low byte, green times 256 and blue times 65536. In the last row
  // colour serial 16 becomes code 107, which has red 0 and green and blue 255, giving 16776960.
  const Case cases[] = {
      {[](TJGdata& jg) { jg.A_Col(11, 1); }, 255},  // 102: red
      {[](TJGdata& jg) { jg.A_Col(11, 0); }, 0},    // 11 has no RGB value
      {[](TJGdata& jg) { jg.A_Col(1, 0); }, 192 * 256 + 192 * 65536},
      {[](TJGdata& jg) { jg.A_PCol(6, 0); }, 255 * 65536},
      {[](TJGdata& jg) { jg.A_Mjs(0, 1, 1, 0, 16, 1); }, 255 * 256 + 255 * 65536},  // 107
  };
  for (const Case& c : cases) {
    TJGdata jg;
    // No packed RGB value is -1, so the row that expects 0 passes only if the setter really stored
    // a result.
    jg.aCol = -1;
    c.call(jg);
    EXPECT_EQ(jg.aCol, c.aCol);
  }
  TJGdata jg;
  jg.A_SCol(0x10203);
  EXPECT_EQ(jg.aSCol, 0x10203);
  // The 300 is out of range and counts as 0, while the blue part 1 is kept: 0 + 0 + 1 * 65536.
  jg.A_SColRGB(300, 0, 1);
  EXPECT_EQ(jg.aSCol, 65536);
  // The solid colour has a result field of its own; neither solid setter may touch the one for
  // line, point and character colours.
  EXPECT_EQ(jg.aCol, 0);
}

TEST(AppendSetterTest, CharacterKind) {
  TJGdata jg;
  // The current values differ from the ones passed below, so each expectation tells which source
  // the setter used. The three calls share one object and each has to replace what the call before
  // it left.
  jg.CurMjs = 0;
  jg.CurMjsW = 4;
  jg.CurMjsH = 5;
  jg.CurMjsD = 0.5;
  jg.CurMjsC = 7;
  // Kinds 1..10 keep the given size and colour too.
  jg.A_Mjs(3, 1.5, 2.5, 0.25, 11, 1);
  EXPECT_EQ(A::Mjs(jg), 3);
  EXPECT_EQ(A::MjsW(jg), 1.5);
  EXPECT_EQ(A::MjsH(jg), 2.5);
  EXPECT_EQ(A::MjsD(jg), 0.25);
  EXPECT_EQ(A::MjsC(jg), 102);
  // A kind out of range takes the host's current kind 0 with its size and colour.
  jg.A_Mjs(11, 1.5, 2.5, 0.25, 11, 1);
  // The passed colour 11 in mode 1 would have given 102; the 7 shows that the host's colour code
  // is taken as it stands, along with its sizes.
  EXPECT_EQ(A::Mjs(jg), 0);
  EXPECT_EQ(A::MjsW(jg), 4);
  EXPECT_EQ(A::MjsH(jg), 5);
  EXPECT_EQ(A::MjsD(jg), 0.5);
  EXPECT_EQ(A::MjsC(jg), 7);
  // ... or the host's current kind 1..10 with the size given.
  jg.CurMjs = 6;
  // Only the kind comes from the host here. Size and colour stay the caller's, because the current
  // kind is no longer 0.
  jg.A_Mjs(-1, 1.5, 2.5, 0.25, 3, 0);
  EXPECT_EQ(A::Mjs(jg), 6);
  EXPECT_EQ(A::MjsW(jg), 1.5);
  EXPECT_EQ(A::MjsC(jg), 3);
}

TEST(AppendSetterTest, FontStandsInForEmptyAndAngleBrackets) {
  TJGdata jg;
  jg.CurFont = u"Host Font";
  for (const String& f : {String(), String(u"<>")}) {
    // Overwriting the font before each call keeps the second round from passing on the result of
    // the first.
    A::Font(jg) = u"x";
    jg.A_Font(f);
    EXPECT_EQ(A::Font(jg), u"Host Font");
  }
  // The replacement needs the whole name to be empty or "<>". A name that merely contains brackets
  // is stored unchanged, with its outer blanks.
  jg.A_Font(u" <MS Mincho> ");
  EXPECT_EQ(A::Font(jg), u" <MS Mincho> ");
}

TEST(AppendSetterTest, SetterAlsoSetsWhatTheOutputSideComparesAgainst) {
  TJGdata jg;
  jg.S_Init();
  jg.S_Col(3, 0);  // clears the must-write flag
  // A_Col changes the value that S_Col compares with, but writes no line. The S_Col(5, 0) that
  // follows therefore finds nothing new and the count stays at 1, and going back to 3 is a change
  // and writes a second "lc3". Code that mixes both families has to reckon with this shared value.
  jg.A_Col(5, 0);
  jg.S_Col(5, 0);
  EXPECT_EQ(jg.t_MemN, 1);
  jg.S_Col(3, 0);
  // The next check reads entry 1, so the test must stop here if the second line is absent.
  ASSERT_EQ(jg.t_MemN, 2);
  EXPECT_EQ(jg.t_Mem[1], u"lc3");
}

// ---- Entity operations: what is appended and what is not ----

struct AppendCase {
  const char* name;
  std::function<void(TJGdata&)> call;
  // This is the number expected in the order list's yn: 1 to 7 for line, circle, arc, text, point,
  // mark and dimension, 9 to 11 for solids given by points, and 12 to 15 for the round ones.
  int kind;  // the kind appended, 0 for none
};

void PrintTo(const AppendCase& c, std::ostream* os) { *os << c.name; }

// Sizes must exceed 1e-10, so a radius of exactly 1e-10 is refused. A line of 1e-10 both ways
// passes, being about 1.41e-10 long, yet a text direction of 1e-10 and -1e-10 is refused, so
// directions are judged by component. In a four-point solid two equal neighbours leave a triangle,
// kind 10, while equal opposite corners (1 and 3, or 2 and 4) leave nothing. The rings need an
// inner radius above 0 and below the outer one, and -10 with -11 shows that being smaller is not
// enough.
const AppendCase kAppendCases[] = {
    {"line", [](TJGdata& jg) { jg.A_Line(0, 0, 2e-10, 0); }, 1},
    {"line too short", [](TJGdata& jg) { jg.A_Line(0, 0, 5e-11, 0); }, 0},
    {"line of one point", [](TJGdata& jg) { jg.A_Line(3, 4, 3, 4); }, 0},
    {"line of 1e-10 in both", [](TJGdata& jg) { jg.A_Line(0, 0, 1e-10, 1e-10); }, 1},
    {"point", [](TJGdata& jg) { jg.A_Ten(0, 0); }, 5},
    {"mark", [](TJGdata& jg) { jg.A_Mark(0, 0, 0, 0, 99); }, 6},
    {"circle", [](TJGdata& jg) { jg.A_Circle(0, 0, 2e-10); }, 2},
    {"circle radius 1e-10", [](TJGdata& jg) { jg.A_Circle(0, 0, 1e-10); }, 0},
    {"circle radius -5", [](TJGdata& jg) { jg.A_Circle(0, 0, -5); }, 0},
    {"arc", [](TJGdata& jg) { jg.A_Arc(0, 0, 5, 0, 90, 0, 0); }, 3},
    {"arc radius 0", [](TJGdata& jg) { jg.A_Arc(0, 0, 0, 0, 90, 1, 0); }, 0},
    {"text", [](TJGdata& jg) { jg.A_Text(0, 0, 0, 0, 1, u"a"); }, 4},
    {"text without direction", [](TJGdata& jg) { jg.A_Text(0, 5, 5, 1e-10, -1e-10, u"a"); }, 0},
    {"text of blanks", [](TJGdata& jg) { jg.A_Text(0, 0, 0, 10, 0, u" \u3000\t\r\n"); }, 0},
    {"empty text", [](TJGdata& jg) { jg.A_Text(0, 0, 0, 10, 0, u""); }, 0},
    {"dimension", [](TJGdata& jg) { jg.A_Dim(0, 0, 3, 4, 0, 0, 0, 1, u""); }, 7},
    {"dimension of one point", [](TJGdata& jg) { jg.A_Dim(1, 1, 1, 1, 0, 0, 10, 0, u"5"); }, 0},
    {"dimension without text direction",
     [](TJGdata& jg) { jg.A_Dim(0, 0, 3, 4, 0, 0, 0, 0, u"5"); }, 0},
    {"solid of two points", [](TJGdata& jg) { jg.A_Solid2(0, 0, 1, 1); }, 9},
    {"solid of two equal points", [](TJGdata& jg) { jg.A_Solid2(0, 0, 5e-11, 0); }, 0},
    {"solid of three points", [](TJGdata& jg) { jg.A_Solid3(0, 0, 1, 0, 2, 0); }, 10},
    {"solid of three, 1 = 2", [](TJGdata& jg) { jg.A_Solid3(0, 0, 0, 0, 1, 1); }, 0},
    {"solid of three, 2 = 3", [](TJGdata& jg) { jg.A_Solid3(0, 0, 1, 1, 1, 1); }, 0},
    {"solid of three, 3 = 1", [](TJGdata& jg) { jg.A_Solid3(0, 0, 1, 1, 0, 0); }, 0},
    {"solid of four points", [](TJGdata& jg) { jg.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, 11},
    {"solid of four, 1 = 2", [](TJGdata& jg) { jg.A_Solid4(0, 0, 0, 0, 1, 1, 0, 1); }, 10},
    {"solid of four, 3 = 1", [](TJGdata& jg) { jg.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, 0},
    {"solid of four, 4 = 1", [](TJGdata& jg) { jg.A_Solid4(0, 0, 1, 0, 1, 1, 0, 0); }, 10},
    {"solid of four, 3 = 2", [](TJGdata& jg) { jg.A_Solid4(0, 0, 1, 0, 1, 0, 0, 1); }, 10},
    {"solid of four, 4 = 2", [](TJGdata& jg) { jg.A_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, 0},
    {"solid of four, 4 = 3", [](TJGdata& jg) { jg.A_Solid4(0, 0, 1, 0, 1, 1, 1, 1); }, 10},
    {"solid of four, 1 = 2 = 3", [](TJGdata& jg) { jg.A_Solid4(0, 0, 0, 0, 0, 0, 1, 1); }, 0},
    {"solid sc code 5", [](TJGdata& jg) { jg.A_SolidC(0, 0, 5, 1, 0, 0, 360, 5); }, 12},
    {"solid sc code -1", [](TJGdata& jg) { jg.A_SolidC(0, 0, 5, 1, 0, 0, 360, -1); }, 12},
    {"solid sc code 1", [](TJGdata& jg) { jg.A_SolidC(0, 0, 5, 1, 0, 0, 360, 1); }, 0},
    {"solid sc radius 0", [](TJGdata& jg) { jg.A_SolidC(0, 0, 0, 1, 0, 0, 360, 0); }, 0},
    {"solid sc flat", [](TJGdata& jg) { jg.A_SolidC(0, 0, 5, 1e-10, 0, 0, 360, 0); }, 0},
    {"solid se code 100", [](TJGdata& jg) { jg.A_SolidD(0, 0, 5, 1, 0, 0, 360, 100); }, 13},
    {"solid se code 5", [](TJGdata& jg) { jg.A_SolidD(0, 0, 5, 1, 0, 0, 360, 5); }, 0},
    {"solid se code -1", [](TJGdata& jg) { jg.A_SolidD(0, 0, 5, 1, 0, 0, 360, -1); }, 0},
    {"solid se flat", [](TJGdata& jg) { jg.A_SolidD(0, 0, 5, 0, 0, 0, 360, 0); }, 0},
    {"solid so ring", [](TJGdata& jg) { jg.A_SolidO(0, 0, 10, 1, 0, 0, 360, 9.9); }, 14},
    {"solid so inner = outer", [](TJGdata& jg) { jg.A_SolidO(0, 0, 10, 1, 0, 0, 360, 10); }, 0},
    {"solid so no inner", [](TJGdata& jg) { jg.A_SolidO(0, 0, 10, 1, 0, 0, 360, 0); }, 0},
    {"solid so flat", [](TJGdata& jg) { jg.A_SolidO(0, 0, 10, -1e-10, 0, 0, 360, 5); }, 0},
    {"solid sg ring", [](TJGdata& jg) { jg.A_SolidG(0, 0, 10, -1, 0, 0, 360, 5); }, 15},
    {"solid sg inner above outer", [](TJGdata& jg) { jg.A_SolidG(0, 0, 10, 1, 0, 0, 360, 11); }, 0},
    {"solid sg radius negative", [](TJGdata& jg) { jg.A_SolidG(0, 0, -10, 1, 0, 0, 360, -11); }, 0},
};

class AppendTest : public ::testing::TestWithParam<AppendCase> {};

// The order list's entry holds the new entity's index; nothing changes when the test fails.
TEST_P(AppendTest, AppendsOneEntityOrNothing) {
  TJGdata jg;
  // The earlier entity is a point, so a new point gets index 1 in its list and an entity of
  // another kind gets index 0 in its own.
  jg.A_Ten(7, 7);  // something before, so that counts and indexes are not all 0
  GetParam().call(jg);
  const int kind = GetParam().kind;
  if (kind == 0) {
    EXPECT_EQ(jg.EntN, 1);
    // Points are left out of this sum because the one appended beforehand would spoil the zero;
    // they get their own check below.
    const int counts = jg.EntLineN + jg.EntCircN + jg.EntArcN + jg.EntTextN + jg.EntMarkN +
                       jg.EntDimN + jg.EntSld2N + jg.EntSld3N + jg.EntSld4N + jg.EntSldCN +
                       jg.EntSldEN + jg.EntSldON + jg.EntSldGN;
    EXPECT_EQ(counts, 0);
    EXPECT_EQ(jg.EntPntN, 1);
    // The storage itself must still be empty. Since lists grow a block at a time, a refused call
    // that had already made room would show up here although the counts are right.
    EXPECT_TRUE(jg.EntLine.empty() && jg.EntSld3.empty() && jg.EntDim.empty());
  } else {
    ASSERT_EQ(jg.EntN, 2);
    EXPECT_EQ(jg.EntNo[1].yn, kind);
    EXPECT_EQ(jg.EntNo[1].no, kind == 5 ? 1 : 0);
  }
  // Appending fills the entity lists and leaves the output lines alone; those come later from the
  // S_ operations.
  EXPECT_EQ(jg.t_MemN, 0);
}

INSTANTIATE_TEST_SUITE_P(AllOperations, AppendTest, ::testing::ValuesIn(kAppendCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- Entity operations: the fields stored ----

class AppendFieldsTest : public ::testing::Test {
 protected:
  // Line colour 3, point colour 6, character colour 8 and solid colour 255 all differ, so a record
  // that took its colour from the wrong setter is caught.
  void SetUp() override {
    A::IPNo(jg) = 9;
    jg.A_LGrp(1);
    jg.A_Lay(2);
    jg.A_Col(3, 0);
    jg.A_Ltp(4, 0);
    jg.A_Wid(5);
    jg.A_Attr(4);
    jg.A_PCol(6, 0);
    jg.A_SCol(255);
    jg.A_Mbs(7);
    jg.A_Font(u"Gothic");
    // Kind 0 is needed for the given sizes and colour 8 to reach a text. With a numbered kind they
    // would come from the Mojisyu table instead.
    jg.A_Mjs(0, 2.5, 3.5, 0.5, 8, 0);
  }

  // The colour is a parameter because it depends on the entity: 3 for lines, circles, arcs and
  // solids, 6 for points and marks, 8 for texts of kind 0. The other attributes are shared by all
  // of them.
  static void ExpectWorkingAttributes(const TJwwEntAttr& att, int col) {
    EXPECT_EQ(att.IPNo, 9);
    EXPECT_EQ(att.LGrp, 1);
    EXPECT_EQ(att.Lay, 2);
    EXPECT_EQ(att.Col, col);
    EXPECT_EQ(att.Ltp, 4);
    EXPECT_EQ(att.Wid, 5);
    EXPECT_EQ(att.Attr, 4);
  }

  // GoogleTest builds a new fixture for each test, so every list starts empty and index 0 is the
  // first entity the test itself appends.
  TJGdata jg;
};

TEST_F(AppendFieldsTest, LinesCirclesArcsAndPoints) {
  jg.A_Line(1, 2, 3, 4);
  jg.A_Circle(1, 2, 3);
  // The sixth argument, 0, is replaced: the record holds he = 1, while the last argument, 30,
  // arrives in ka unchanged.
  jg.A_Arc(1, 2, 3, 10, 20, 0, 30);
  jg.A_Ten(5, 6);
  // Two values are replaced in this call: the factor 1e-10 is too small and becomes 1, and the
  // code 12 becomes -3. The next call shows that a factor of -2 and a code of -7 are stored as
  // given.
  jg.A_Mark(7, 8, 1e-10, 45, 12);
  jg.A_Mark(7, 8, -2, 45, -7);

  const TJwwEntLine& l = jg.EntLine[0];
  ExpectWorkingAttributes(l.att, 3);
  EXPECT_EQ(l.CrvNo, 0);
  EXPECT_EQ((std::vector<double>{l.x1, l.y1, l.x2, l.y2}), (std::vector<double>{1, 2, 3, 4}));
  const TJwwEntCircle& c = jg.EntCirc[0];
  ExpectWorkingAttributes(c.att, 3);
  EXPECT_EQ((std::vector<double>{c.cx, c.cy, c.cr}), (std::vector<double>{1, 2, 3}));
  const TJwwEntArc& a = jg.EntArc[0];
  ExpectWorkingAttributes(a.att, 3);
  EXPECT_EQ((std::vector<double>{a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}),
            (std::vector<double>{1, 2, 3, 10, 20, 1, 30}));
  const TJwwEntPnt& p = jg.EntPnt[0];
  ExpectWorkingAttributes(p.att, 6);
  EXPECT_EQ(p.px, 5);
  EXPECT_EQ(p.py, 6);
  const TJwwEntMark& m = jg.EntMark[0];
  ExpectWorkingAttributes(m.att, 6);
  EXPECT_EQ((std::vector<double>{m.px, m.py, m.bai, m.ang}), (std::vector<double>{7, 8, 1, 45}));
  EXPECT_EQ(m.cod, -3);
  EXPECT_EQ(jg.EntMark[1].bai, -2);
  EXPECT_EQ(jg.EntMark[1].cod, -7);
  // Appending never resets the working attributes.
  EXPECT_EQ(A::Attr(jg), 4);
  EXPECT_EQ(A::IPNo(jg), 9);
}

TEST_F(AppendFieldsTest, TextsTakeSizeAndColourFromTheirCharacterKind) {
  // The entry supplies width 4, height 5, spacing 1 and colour 9 to texts of kind 3.
  jg.Mojisyu[3] = TJwwMojisyu{4, 5, 1, 9};
  jg.A_Text(15, 1, 2, 10, 0, u" a ");
  // The zeros and colour 1 must have no effect on the next text, because a numbered kind looks its
  // values up when the text is appended.
  jg.A_Mjs(3, 0, 0, 0, 1, 0);
  jg.A_Text(9, 1, 2, 0, 10, u"b");

  const TJwwEntText& free = jg.EntText[0];
  ExpectWorkingAttributes(free.att, 8);
  // The first argument was 15 and is stored as 0, whereas the 9 of the second text is kept.
  EXPECT_EQ(free.no, 0);
  EXPECT_EQ(free.cc, 7);
  EXPECT_EQ(free.cn, 0);
  EXPECT_EQ((std::vector<double>{free.mw, free.mh, free.md}), (std::vector<double>{2.5, 3.5, 0.5}));
  EXPECT_EQ((std::vector<double>{free.x1, free.y1, free.x2, free.y2}),
            (std::vector<double>{1, 2, 10, 0}));
  EXPECT_EQ(free.fo, u"Gothic");
  // Blanks decide whether a text is refused, but they are not trimmed from one that is accepted.
  EXPECT_EQ(free.st, u" a ");

  const TJwwEntText& kind3 = jg.EntText[1];
  EXPECT_EQ(kind3.no, 9);
  EXPECT_EQ(kind3.cn, 3);
  EXPECT_EQ(kind3.att.Col, 9);
  EXPECT_EQ((std::vector<double>{kind3.mw, kind3.mh, kind3.md}), (std::vector<double>{4, 5, 1}));
}

TEST_F(AppendFieldsTest, DimensionIsOneEntityWithItsLineAndText) {
  jg.A_Dim(0, 0, 3, 4, 1, 2, 10, 0, u"");
  jg.A_Dim(0, 0, 1, 0, 1, 2, 10, 0, u" 12 cm");
  // An ideographic space alone counts as no text, so the length is measured: the root of 0.01 +
  // 0.04, about 0.22360679775.
  jg.A_Dim(0, 0, 0.1, 0.2, 1, 2, 10, 0, u"\u3000");
  ASSERT_EQ(jg.EntN, 3);
  EXPECT_EQ(jg.EntNo[2].yn, 7);
  EXPECT_EQ(jg.EntNo[2].no, 2);
  // The line and the text live inside the dimension record. They must not show up in the separate
  // lists, or they would count as entities of their own.
  EXPECT_EQ(jg.EntLineN, 0);
  EXPECT_EQ(jg.EntTextN, 0);

  const TJwwEntDim& d = jg.EntDim[0];
  ExpectWorkingAttributes(d.att, 3);
  ExpectWorkingAttributes(d.lin.att, 3);
  ExpectWorkingAttributes(d.txt.att, 8);
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ((std::vector<double>{d.lin.x1, d.lin.y1, d.lin.x2, d.lin.y2}),
            (std::vector<double>{0, 0, 3, 4}));
  // No argument of the call carries this number; the dimension gives its text the 2 itself.
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.cc, 7);
  EXPECT_EQ(d.txt.cn, 0);
  EXPECT_EQ(d.txt.mw, 2.5);
  EXPECT_EQ((std::vector<double>{d.txt.x1, d.txt.y1, d.txt.x2, d.txt.y2}),
            (std::vector<double>{1, 2, 10, 0}));
  EXPECT_EQ(d.txt.fo, u"Gothic");
  // An empty text is replaced by the distance between the two points, here the root of 9 + 16. A
  // text with content, such as " 12 cm" below, is kept with its leading blank.
  EXPECT_EQ(d.txt.st, u"5");
  EXPECT_EQ(jg.EntDim[1].txt.st, u" 12 cm");
  // The measured length is rounded to 1e-10, so 0.223606797749979 and not its noise.
  EXPECT_EQ(jg.EntDim[2].txt.st, u"0.2236067977");
}

TEST_F(AppendFieldsTest, SolidsKeepTheLineColourAndTakeTheSolidColour) {
  jg.A_Solid2(0, 0, 1, 1);
  jg.A_Solid4(0, 0, 1, 0, 1, 0, 0, 1);  // P2 = P3: the triangle P1, P2, P4
  // The four corners differ, so this is the first record in EntSld4; the call before went to
  // EntSld3.
  jg.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  jg.A_SolidC(1, 2, 3, 4, 5, 6, 7, 100);
  jg.A_SolidD(1, 2, 3, 4, 5, 6, 7, 0);
  // The inner radii 2 and 1 have to stay below the outer radius 3. Otherwise nothing would be
  // appended and the reads of entry 0 further down would go out of bounds.
  jg.A_SolidO(1, 2, 3, 4, 5, 6, 7, 2);
  jg.A_SolidG(1, 2, 3, 4, 5, 6, 7, 1);

  ExpectWorkingAttributes(jg.EntSld2[0].att, 3);
  EXPECT_EQ(jg.EntSld2[0].Color, 255);
  const TJwwEntSld3& t = jg.EntSld3[0];
  ExpectWorkingAttributes(t.att, 3);
  EXPECT_EQ(t.Color, 255);
  EXPECT_EQ((std::vector<double>{t.x1, t.y1, t.x2, t.y2, t.x3, t.y3}),
            (std::vector<double>{0, 0, 1, 0, 0, 1}));
  // The order list also files the reduced solid under 10, the triangle's kind, so that list and
  // order entry agree.
  EXPECT_EQ(jg.EntNo[1].yn, 10);
  const TJwwEntSld4& q = jg.EntSld4[0];
  EXPECT_EQ((std::vector<double>{q.x1, q.y1, q.x2, q.y2, q.x3, q.y3, q.x4, q.y4}),
            (std::vector<double>{0, 0, 1, 0, 1, 1, 0, 1}));
  EXPECT_EQ(q.Color, 255);
  // These two kinds share one record type and differ in the list they go to and in the codes they
  // accept, which is why 100 and 0 are used above.
  for (const TJwwEntSldC* s : {&jg.EntSldC[0], &jg.EntSldE[0]}) {
    ExpectWorkingAttributes(s->att, 3);
    EXPECT_EQ(s->Color, 255);
    EXPECT_EQ((std::vector<double>{s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da}),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
  }
  EXPECT_EQ(jg.EntSldC[0].fl, 100);
  EXPECT_EQ(jg.EntSldE[0].fl, 0);
  // The ring kinds share a second record type, whose extra field ri is the inner radius.
  for (const TJwwEntSldD* s : {&jg.EntSldO[0], &jg.EntSldG[0]}) {
    ExpectWorkingAttributes(s->att, 3);
    EXPECT_EQ(s->Color, 255);
    EXPECT_EQ((std::vector<double>{s->cx, s->cy, s->cr, s->he, s->ka, s->sa, s->da}),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
  }
  EXPECT_EQ(jg.EntSldO[0].ri, 2);
  EXPECT_EQ(jg.EntSldG[0].ri, 1);
}

TEST(AppendGrowthTest, ListsGrowInBlocksOfTheirOwnCount) {
  TJGdata jg;
  // One circle short of a block, so that the counts part ways: after the lines there are 1999
  // entities, the order list has two blocks, and the line list is exactly full with one.
  for (int i = 0; i < 999; ++i) jg.A_Circle(0, 0, 1);
  for (int i = 0; i < 1000; ++i) jg.A_Line(0, 0, 1, i);
  EXPECT_EQ(jg.EntLine.size(), 1000u);
  EXPECT_EQ(jg.EntNo.size(), 2000u);
  // The 1001st line forces a second block of lines, while the 2000th entity still fits in entry
  // 1999 of the order list. The circles' list must not grow along with them.
  jg.A_Line(0, 0, 1, 1);
  EXPECT_EQ(jg.EntLineN, 1001);
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(jg.EntCirc.size(), 1000u);
  EXPECT_EQ(jg.EntN, 2000);
  EXPECT_EQ(jg.EntNo[1999].yn, 1);
  EXPECT_EQ(jg.EntNo[1999].no, 1000);
  EXPECT_EQ(jg.EntLine[1000].y2, 1);
  // The vector is longer than the number of lines, so loops have to stop at EntLineN and not at
  // size().
  EXPECT_EQ(jg.EntLine[1001].y2, 0);  // new entries start zeroed
}

TEST(AppendWriteBackTest, AppendedEntitiesFollowTheStoredOnes) {
  TJGdata jg;
  // S_Wid writes nothing while this is false, and the expected list contains "lw1" and "lw0".
  jg.WidF = true;
  TJGdataTestAccess::ReadLines(jg, {u"lw1", u"lg2", u"ly3", u"lc4", u"ci 0 0 5"});
  // S_Init arms the must-write flags, so the circle comes out with its full set of attribute
  // lines.
  jg.S_Init();
  jg.A_LGrp(5);
  jg.A_Col(6, 0);
  // Attribute marks are not remembered between entities, which is why "z1" appears before the line
  // and again before the text.
  jg.A_Attr(1);
  jg.A_Line(0, 0, 1, 0);
  jg.A_Text(0, 0, 0, 10, 0, u"x");
  // With -1 for every argument the read and the appended entities are all written. For the
  // appended line "lg5" makes the layer be written again as "ly0", and no "lt" line appears
  // because the type is still 1. The closing "lg2" and "ly3" return to the group and layer that
  // were read.
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  const std::vector<std::string> lines = testing_support::OutputLines(jg);
  // The appended line and text come after the circle that was read, each with the working
  // attributes it was appended under; the text takes the colour of its character kind.
  EXPECT_EQ(lines, (std::vector<std::string>{"lg2", "ly3", "lc4", "lt1", "lw1", "ci 0 0 5", "lg5",
                                             "ly0", "lc6", "lw0", "z1", "0 0 1 0", "cn1", "cc0",
                                             "cn\"$<ＭＳ ゴシック>", "z1", "ch 0 0 10 0 \"x", "lg2",
                                             "ly3"}));
}

}  // namespace
