// Tests of the attribute lines: for each operation, sequences of calls right after S_Init and
// the whole output line list they leave, so that both the lines and the write-only-on-change
// rule (flags, last-written values, the flags one operation re-arms or clears for another) are
// checked. Then the colour and line-type conversions.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TestSupport.h"

namespace {

using A = TJGdataTestAccess;
using Lines = std::vector<std::string>;
using platform::U16;
using testing_support::OutputLines;
using testing_support::SequenceCase;

// The host's current attributes as an exchange file would have given them.
void SetHostCurrents(TJGdata& jg) {
  // The values differ from what the operations start with (colour and line type 1, width 0), so a
  // line such as "lc7" or "lt2" can be told from a start value.
  jg.CurCol = 7;
  jg.CurLtp = 2;
  jg.CurWid = 3;
  jg.CurMjs = 3;
  // The size and colour matter only while the current kind is 0, so the one case that uses them
  // sets CurMjs to 0 first.
  jg.CurMjsW = 3;
  jg.CurMjsH = 4;
  jg.CurMjsD = 0.5;
  jg.CurMjsC = 2;
  jg.CurFont = U16("<ＭＳ 明朝>");
  // Needed for the width cases, since S_Wid does nothing while this is false.
  jg.WidF = true;
}

// Cases get SetHostCurrents as their starting state and can rely on it, for instance that serial 0
// means colour 7. A case that needs another state changes it inside its own sequence.
void ExpectSequences(const std::vector<SequenceCase>& cases) {
  testing_support::ExpectSequences(cases, SetHostCurrents);
}

TEST(AttributeLinesTest, LayerGroupAndLayer) {
  // Layers belong to a group, so the change from group 3 to 4 makes "ly0" appear again although
  // the layer is still 0; repeating the same group does not. Numbers are written in hexadecimal
  // from their unsigned 32-bit form: 12 gives C, 16 gives 10 and -1 gives FFFFFFFF.
  ExpectSequences({
      {"repeats write nothing",
       [](TJGdata& j) { j.S_LGrp(3); j.S_Lay(0); j.S_LGrp(3); j.S_Lay(0); },
       {"lg3", "ly0"}},
      {"a new group re-arms the layer",
       [](TJGdata& j) { j.S_LGrp(3); j.S_Lay(0); j.S_LGrp(4); j.S_Lay(0); },
       {"lg3", "ly0", "lg4", "ly0"}},
      {"an unchanged group does not re-arm the layer",
       [](TJGdata& j) { j.S_LGrp(1); j.S_Lay(2); j.S_LGrp(1); j.S_Lay(2); },
       {"lg1", "ly2"}},
      {"a layer does not re-arm the group",
       [](TJGdata& j) { j.S_LGrp(1); j.S_Lay(2); j.S_Lay(3); j.S_LGrp(1); },
       {"lg1", "ly2", "ly3"}},
      {"hexadecimal, upper case, no leading zeros",
       [](TJGdata& j) { j.S_LGrp(12); j.S_LGrp(16); j.S_LGrp(0); j.S_Lay(15); j.S_Lay(255); },
       {"lgC", "lg10", "lg0", "lyF", "lyFF"}},
      {"negative as 32-bit two's complement",
       [](TJGdata& j) { j.S_Lay(-1); j.S_LGrp(INT_MIN); j.S_Lay(INT_MAX); },
       {"lyFFFFFFFF", "lg80000000", "ly7FFFFFFF"}},
  });
}

TEST(AttributeLinesTest, ColourLineTypeAndPointColour) {
  // The comparison uses the code after conversion. Line type 19 given as a code and serial 18 are
  // the same code, so the second writes nothing. Right after S_Init the armed flag forces a line
  // even for the start value 1, and the following S_Col(1, 1) is then a mere repeat.
  ExpectSequences({
      {"serial colours", [](TJGdata& j) { j.S_Col(11, 1); j.S_Col(9, 1); j.S_Col(25, 1); },
       {"lc102", "lc9", "lc116"}},
      {"codes with any mode but 1",
       [](TJGdata& j) { j.S_Col(11, 0); j.S_Col(12, 2); j.S_Col(0, 0); j.S_Col(-4, 0); },
       {"lc11", "lc12", "lc0", "lc-4"}},
      {"serial 0 or negative is the current colour",
       [](TJGdata& j) { j.S_Col(0, 1); j.S_Col(-3, 1); j.S_Col(1, 0); j.S_Col(-3, 1); },
       {"lc7", "lc1", "lc7"}},
      {"the first call writes even the start value",
       [](TJGdata& j) { j.S_Col(1, 0); j.S_Col(1, 1); j.S_Ltp(1, 0); j.S_PCol(1, 0); },
       {"lc1", "lt1", "pn1"}},
      {"serial line types",
       [](TJGdata& j) {
         // Serials up to 9 are their own codes, 10 to 18 move up by 1, and from 19 on they move up
         // by 12. Serial 0 takes the current type 2.
         j.S_Ltp(19, 1); j.S_Ltp(18, 1); j.S_Ltp(9, 1); j.S_Ltp(10, 1); j.S_Ltp(0, 1);
       },
       {"lt31", "lt19", "lt9", "lt11", "lt2"}},
      {"line-type codes and repeats",
       [](TJGdata& j) { j.S_Ltp(19, 0); j.S_Ltp(19, 0); j.S_Ltp(18, 1); },
       {"lt19"}},
      {"point colour", [](TJGdata& j) { j.S_PCol(11, 1); j.S_PCol(102, 0); j.S_PCol(0, 1); },
       {"pn102", "pn7"}},
      {"colour and point colour are cached apart",
       [](TJGdata& j) { j.S_Col(3, 0); j.S_PCol(3, 0); j.S_Col(3, 0); j.S_PCol(3, 0); },
       {"lc3", "pn3"}},
  });
}

TEST(AttributeLinesTest, Width) {
  // Values are normalised before they are compared: 30001, -2 and INT_MIN all become 0, so with
  // the final 0 they leave a single "lw0". The current width is put in for -1 first and checked
  // afterwards, which turns 40000 into 0.
  ExpectSequences({
      {"-1 is the current width", [](TJGdata& j) { j.S_Wid(-1); j.S_Wid(3); }, {"lw3"}},
      {"out of range becomes 0",
       [](TJGdata& j) { j.S_Wid(30001); j.S_Wid(-2); j.S_Wid(INT_MIN); j.S_Wid(0); },
       {"lw0"}},
      {"bounds", [](TJGdata& j) { j.S_Wid(30000); j.S_Wid(0); }, {"lw30000", "lw0"}},
      {"current width out of range",
       [](TJGdata& j) { j.CurWid = 40000; j.S_Wid(-1); },
       {"lw0"}},
      {"no width line in the host's file: nothing, not even the cache",
       [](TJGdata& j) {
         j.WidF = false;
         // Had one of these calls cleared the flag, the S_Wid(0) below would match the last width
         // 0 and write nothing. The expected "lw0" is the proof that they left it set.
         j.S_Wid(5); j.S_Wid(-1); j.S_Wid(99999);
         j.WidF = true;
         j.S_Wid(0);  // the flag is still set and the last width still 0
       },
       {"lw0"}},
  });
  TJGdata jg;
  jg.WidF = false;
  jg.S_Init();
  jg.S_Wid(5);
  // The flag and the last width are read directly here, because a call that writes no line leaves
  // no other trace of what it did to them.
  EXPECT_TRUE(A::FlgWid(jg));
  EXPECT_EQ(A::Wid(jg), 0);
}

TEST(AttributeLinesTest, CharacterKind) {
  // For kind 0 the sizes and the colour are compared as well as the kind, and the doubles exactly:
  // 0.1 + 0.2 and 0.3 differ in their last bits, so two lines are written although both print as
  // 0.3. When the current kind 0 stands in, its colour 2 is used unconverted and the caller's 11
  // in mode 1 is ignored.
  ExpectSequences({
      {"kind out of range is the current kind",
       [](TJGdata& j) { j.S_Mjs(11, 9, 9, 9, 9, 0); j.S_Mjs(-1, 9, 9, 9, 9, 0); },
       {"cn3"}},
      {"current free size replaces the caller's values",
       [](TJGdata& j) { j.CurMjs = 0; j.S_Mjs(11, 9, 9, 9, 11, 1); },
       {"cn0 3 4 0.5 2"}},
      {"free size, repeat, then a change of spacing",
       [](TJGdata& j) {
         j.S_Mjs(0, 2.5, 2.5, 0, 1, 0); j.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
         j.S_Mjs(0, 2.5, 2.5, 0.1, 1, 0);
       },
       {"cn0 2.5 2.5 0 1", "cn0 2.5 2.5 0.1 1"}},
      {"each free-size value counts",
       [](TJGdata& j) {
         // Each call up to the fourth changes one value, first width, then height, then colour,
         // and the fifth repeats the fourth and stays silent.
         j.S_Mjs(0, 2, 2, 0, 1, 0); j.S_Mjs(0, 3, 2, 0, 1, 0); j.S_Mjs(0, 3, 3, 0, 1, 0);
         j.S_Mjs(0, 3, 3, 0, 4, 0); j.S_Mjs(0, 3, 3, 0, 4, 0);
       },
       {"cn0 2 2 0 1", "cn0 3 2 0 1", "cn0 3 3 0 1", "cn0 3 3 0 4"}},
      {"serial colour of the free size", [](TJGdata& j) { j.S_Mjs(0, 1.5, 2, 0, 11, 1); },
       {"cn0 1.5 2 0 102"}},
      {"sizes of a numbered kind are ignored",
       [](TJGdata& j) { j.S_Mjs(10, 1, 1, 1, 1, 0); j.S_Mjs(10, 5, 5, 5, 5, 0); },
       {"cn10"}},
      {"numbered kind keeps the last free size",
       [](TJGdata& j) {
         // The free size is the same before and after, so the last line is due to the kind going
         // from 5 back to 0. The nines passed with kind 5 are not used.
         j.S_Mjs(0, 2.5, 2.5, 0, 1, 0); j.S_Mjs(5, 9, 9, 9, 9, 0); j.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
       },
       {"cn0 2.5 2.5 0 1", "cn5", "cn0 2.5 2.5 0 1"}},
      {"exact comparison of doubles",
       [](TJGdata& j) { j.S_Mjs(0, 0.1 + 0.2, 2, 0, 1, 0); j.S_Mjs(0, 0.3, 2, 0, 1, 0); },
       {"cn0 0.3 2 0 1", "cn0 0.3 2 0 1"}},
  });
}

TEST(AttributeLinesTest, BasePointAndFont) {
  ExpectSequences({
      {"base point out of range becomes 0",
       [](TJGdata& j) { j.S_Mbs(9); j.S_Mbs(0); j.S_Mbs(-1); j.S_Mbs(8); j.S_Mbs(8); },
       {"cc0", "cc8"}},
      {"empty name and <> are the current font",
       [](TJGdata& j) { j.S_Font(u""); j.S_Font(u"<>"); j.S_Font(U16("<ＭＳ 明朝>")); },
       {"cn\"$<ＭＳ 明朝>"}},
      {"names compared case-sensitively, blanks kept",
       [](TJGdata& j) { j.S_Font(u" Arial "); j.S_Font(u" arial "); j.S_Font(u" arial "); },
       {"cn\"$ Arial ", "cn\"$ arial "}},
      {"the start font is written once",
       [](TJGdata& j) { j.S_Font(U16("<ＭＳ ゴシック>")); j.S_Font(U16("<ＭＳ ゴシック>")); },
       {"cn\"$<ＭＳ ゴシック>"}},
      {"empty current font", [](TJGdata& j) { j.CurFont.clear(); j.S_Font(u"<>"); },
       {"cn\"$"}},
  });
}

TEST(AttributeLinesTest, SolidColour) {
  // Line colour and solid colour both write "lc" lines, so each makes the other stale: after "lc10
  // 255" and "lc5" the same solid colour must be written again. Writing a solid colour also
  // records line colour 10, and writing line colour 10 clears the solid flag, which silences a
  // following solid colour 0. RGB parts are checked one by one, so (-1, 255, 0) gives 255 * 256 =
  // 65280.
  ExpectSequences({
      {"out of range becomes 0",
       [](TJGdata& j) { j.S_SCol(-5); j.S_SCol(16777216); j.S_SCol(0); },
       {"lc10 0"}},
      {"bounds and repeats",
       [](TJGdata& j) { j.S_SCol(16777215); j.S_SCol(16777215); j.S_SCol(255); },
       {"lc10 16777215", "lc10 255"}},
      {"a line colour in between makes it write again",
       [](TJGdata& j) { j.S_SCol(255); j.S_Col(5, 0); j.S_SCol(255); },
       {"lc10 255", "lc5", "lc10 255"}},
      {"a solid colour in between makes the line colour write again",
       [](TJGdata& j) { j.S_Col(5, 0); j.S_SCol(255); j.S_Col(5, 0); },
       {"lc5", "lc10 255", "lc5"}},
      {"line colour 10 clears the solid colour's flag",
       [](TJGdata& j) { j.S_Col(10, 0); j.S_SCol(0); },
       {"lc10"}},
      {"after a solid colour, lc10 is already the line colour",
       [](TJGdata& j) { j.S_SCol(7); j.S_Col(10, 0); },
       {"lc10 7"}},
      {"RGB components out of range become 0",
       [](TJGdata& j) { j.S_SColRGB(0, 0, 300); j.S_SColRGB(-1, 255, 0); j.S_SColRGB(1, 2, 3); },
       {"lc10 0", "lc10 65280", "lc10 197121"}},
      {"RGB and value share the cache",
       [](TJGdata& j) { j.S_SColRGB(255, 0, 0); j.S_SCol(255); j.S_SColRGB(256, 0, 0); },
       {"lc10 255", "lc10 0"}},
  });
}

TEST(AttributeLinesTest, AttributeMarks) {
  // Marks come out in rising order, one line per bit, and 24 = 8 + 16 gives "z5" alone. The
  // five-argument forms test for non-zero, so a -1 in the fourth place simply means "z4".
  ExpectSequences({
      {"z5 suppresses z4", [](TJGdata& j) { j.S_Attr(24); }, {"z5"}},
      {"all five bits", [](TJGdata& j) { j.S_Attr(31); }, {"z1", "z2", "z3", "z5"}},
      {"z4 alone and other bits ignored", [](TJGdata& j) { j.S_Attr(8 | 32 | 64); }, {"z4"}},
      {"nothing", [](TJGdata& j) { j.S_Attr(0); j.S_Attr(32); }, {}},
      {"no cache", [](TJGdata& j) { j.S_Attr(1); j.S_Attr(1); }, {"z1", "z1"}},
      {"every bit set", [](TJGdata& j) { j.S_Attr(-1); }, {"z1", "z2", "z3", "z5"}},
      {"truth values",
       [](TJGdata& j) { j.S_Attr(true, false, true, true, false); },
       {"z1", "z3", "z4"}},
      {"truth values, z5 over z4",
       [](TJGdata& j) { j.S_Attr(false, false, false, true, true); },
       {"z5"}},
      {"integers, non-zero is set",
       [](TJGdata& j) { j.S_Attr(0, 2, 0, -1, 0); j.S_Attr(1, 1, 1, 1, 1); },
       {"z2", "z4", "z1", "z2", "z3", "z5"}},
  });
}

TEST(AttributeLinesTest, AttributeMarksLeaveTheCacheAlone) {
  TJGdata jg;
  jg.S_Init();
  // Starting from 0 makes it visible if S_Attr stored its 31 in the working attribute.
  A::Attr(jg) = 0;
  jg.S_Attr(31);
  EXPECT_EQ(A::Attr(jg), 0);
  // The colour flag armed by S_Init must survive, or the next line colour could be left out.
  EXPECT_TRUE(A::FlgCol(jg));
}

TEST(ColourConversionTest, SerialNumbersToCodes) {
  TJGdata jg;
  jg.CurCol = 7;
  jg.CurLtp = 2;
  struct Case {
    int n, colour, lineType;
  };
  // Numbers below 1 take the current colour 7 or line type 2. From 10 on a colour gains 91, so 25
  // becomes 116. INT_MAX + 91 wraps to INT_MIN + 90, and a line type, gaining 12, to INT_MIN + 11.
  const Case cases[] = {
      {INT_MIN, 7, 2}, {-1, 7, 2},    {0, 7, 2},     {1, 1, 1},     {9, 9, 9},
      {10, 101, 11},   {18, 109, 19}, {19, 110, 31}, {25, 116, 37}, {26, 117, 38},
      // The top of the range wraps as the 32-bit integer does, without overflow.
      {INT_MAX, INT_MIN + 90, INT_MIN + 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(A::ColNoToCode(jg, c.n), c.colour);
    EXPECT_EQ(A::LtpNoToCode(jg, c.n), c.lineType);
  }
}

TEST(ColourConversionTest, RGBOfEveryColourCode) {
  TJGdata jg;
  struct Case {
    int code, r, g, b;
  };
  // Codes 2, 101 and 108 are truly black and give 0, the same result as an unknown code, so 0
  // alone does not tell a caller that the code was invalid.
  const Case table[] = {
      {1, 0, 192, 192},     {2, 0, 0, 0},         {3, 0, 192, 0},       {4, 192, 192, 0},
      {5, 192, 0, 192},     {6, 0, 0, 255},       {7, 0, 128, 128},     {8, 255, 0, 128},
      {9, 255, 128, 255},   {101, 0, 0, 0},       {102, 255, 0, 0},     {103, 0, 255, 0},
      {104, 0, 0, 255},     {105, 255, 255, 0},   {106, 255, 0, 255},   {107, 0, 255, 255},
      {108, 0, 0, 0},       {109, 192, 0, 128},   {110, 192, 128, 64},  {111, 255, 128, 0},
      {112, 128, 192, 128}, {113, 0, 128, 255},   {114, 128, 64, 255},  {115, 192, 192, 192},
      {116, 128, 128, 128},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(A::ColCodeToRGB(jg, c.code), c.r + c.g * 256 + c.b * 65536);
  }
  EXPECT_EQ(A::ColCodeToRGB(jg, 1), 192 * 256 + 192 * 65536);
  // The conversion expects codes and not serial numbers: 11 yields 0 here, although serial 11
  // stands for code 102, red. The values sit on both sides of the ranges 1 to 9 and 101 to 116.
  for (int code : {INT_MIN, -1, 0, 10, 11, 100, 117, INT_MAX}) {
    EXPECT_EQ(A::ColCodeToRGB(jg, code), 0) << code;
  }
}

}  // namespace
