// Tests of the entity lines: for each shape, sequences of calls after S_Init and the whole
// output line list they leave, with the degenerate values of every kind on both sides of the
// 1e-10 tolerance (points: strictly below; zero values and radii: at most), the replaced mark
// values, the text keys, the dimension text and the reductions of four-corner solids.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;
using platform::U16;
using testing_support::ExpectSequences;
using testing_support::OutputLines;

// Differences that straddle the tolerance: 1e-10 itself (points apart, value still zero) and
// the largest double below it (points together).
const double kTol = 1e-10;
const double kBelow = std::nextafter(1e-10, 0.0);
// One step above the tolerance, so it is the smallest difference that "at most 1e-10" no longer
// covers. kBelow, kTol and kAbove all print as 1E-10, so a case can tell them apart only by
// whether its line appears.
const double kAbove = std::nextafter(1e-10, 1.0);

TEST(ShapeLinesTest, LinesAndTheCoincidenceOfPoints) {
  // The boundary coordinates are measured from 0 because that subtraction is exact. Near 1, adding
  // 1e-10 would round and could land on the other side of the tolerance.
  ASSERT_EQ(kTol - 0.0, 1e-10);  // the boundary cases below really differ by 1e-10
  // Each case is a name, the calls and the complete expected output; an empty list means that
  // nothing was written. Points are compared axis by axis, not by distance: kBelow and -kBelow are
  // about 1.4e-10 apart on the diagonal and still count as one point.
  ExpectSequences({
      {"closer than the tolerance", [](TJGdata& j) { j.S_Line(0, 0, 0, 5e-11); }, {}},
      {"plain lines",
       [](TJGdata& j) { j.S_Line(0, 0, 1, 0); j.S_Line(1.5, -2, 3, 4); },
       {"0 0 1 0", "1.5 -2 3 4"}},
      {"exactly 1e-10 apart in y, in x, or negative",
       [](TJGdata& j) {
         j.S_Line(0, kTol, 0, 0);
         j.S_Line(0, 0, kTol, 0);
         // The difference must be taken by magnitude: a signed "less than 1e-10" would treat every
         // negative step as coincident and drop this line.
         j.S_Line(0, 0, -kTol, 0);
       },
       {"0 1E-10 0 0", "0 0 1E-10 0", "0 0 -1E-10 0"}},
      {"just below 1e-10 in both", [](TJGdata& j) { j.S_Line(0, 0, kBelow, -kBelow); }, {}},
      {"just below in one, far in the other",
       [](TJGdata& j) { j.S_Line(0, 0, kBelow, 2); },
       {"0 0 1E-10 2"}},
  });
}

TEST(ShapeLinesTest, Polylines) {
  // Starts with a reset, so the case holds exactly three stored segments. The middle one counts
  // towards that three even though only two segment lines come out.
  const auto threeSegments = [](TJGdata& j) {
    j.S_PLineReset();
    j.S_PLineSet(0, 0, 1, 0);
    j.S_PLineSet(1, 0, 1, kBelow);  // zero length: stored, skipped when written
    j.S_PLineSet(1, 0, 1, 1);
  };
  // The stored count picks the form, not the number of segments that survive: one stored segment
  // gives a bare line or nothing, while two or more give the "pl" and "#" frame even when all are
  // degenerate. Writing does not clear the buffer; only a reset does.
  ExpectSequences({
      {"start and end lines", [](TJGdata& j) { j.S_PLineStart(); j.S_PLineEnd(); }, {"pl", "#"}},
      {"a degenerate segment is skipped",
       [&](TJGdata& j) { threeSegments(j); j.S_PLine(); },
       {"pl", "0 0 1 0", "1 0 1 1", "#"}},
      {"written twice, the buffer kept",
       [&](TJGdata& j) { threeSegments(j); j.S_PLine(); j.S_PLine(); },
       {"pl", "0 0 1 0", "1 0 1 1", "#", "pl", "0 0 1 0", "1 0 1 1", "#"}},
      {"one segment is a plain line",
       [](TJGdata& j) { j.S_PLineSet(0, 0, 2, 2); j.S_PLine(); },
       {"0 0 2 2"}},
      {"one degenerate segment writes nothing",
       [](TJGdata& j) { j.S_PLineSet(3, 3, 3, 3); j.S_PLine(); },
       {}},
      {"all segments degenerate still frame the polyline",
       [](TJGdata& j) { j.S_PLineSet(3, 3, 3, 3); j.S_PLineSet(4, 4, 4, 4); j.S_PLine(); },
       {"pl", "#"}},
      {"empty buffer", [](TJGdata& j) { j.S_PLine(); }, {}},
      {"a count beyond the stored segments reads only those",
       [](TJGdata& j) {
         j.S_PLineSet(0, 0, 1, 0);
         j.S_PLineSet(1, 0, 1, 1);
         // The count is a plain member that a caller can set past the vector's size. With two
         // segments stored and a count of 5, the loop must stop at the vector's end instead of
         // reading indexes 2 to 4.
         j.t_PLineN = 5;
         j.S_PLine();
       },
       {"pl", "0 0 1 0", "1 0 1 1", "#"}},
      {"reset empties the buffer",
       [&](TJGdata& j) { threeSegments(j); j.S_PLineReset(); j.S_PLine(); },
       {}},
  });
  // Checks the buffer itself, not the output: the count and the vector have to grow in step, with
  // new segments at the back.
  TJGdata jg;
  for (int i = 1; i <= 3; ++i) {
    jg.S_PLineSet(i, 0, i, 1);
    EXPECT_EQ(jg.t_PLineN, i);
    // An ASSERT, because back() on an empty vector in the next check would be undefined behaviour.
    ASSERT_EQ(jg.t_PLine.size(), static_cast<size_t>(i));
    EXPECT_EQ(jg.t_PLine.back().x1, i);
  }
  // Both halves are checked, since a reset that only zeroed the count would leave stale segments
  // in the vector.
  jg.S_PLineReset();
  EXPECT_EQ(jg.t_PLineN, 0);
  EXPECT_TRUE(jg.t_PLine.empty());
}

TEST(ShapeLinesTest, PointsAndPointMarks) {
  // S_Mark takes position, scale, angle and code. Codes -7 to 11 pass and anything else becomes
  // -3; a scale that counts as zero becomes 1. Bad values are replaced, so a mark is written in
  // every case here.
  ExpectSequences({
      {"point", [](TJGdata& j) { j.S_Ten(1, 2); }, {"pt 1 2"}},
      {"mark code above 11 and zero scale replaced",
       [](TJGdata& j) { j.S_Mark(1, 2, 0, 45, 12); },
       {"pt 1 2 1 45 -3"}},
      {"mark codes at the bounds kept",
       [](TJGdata& j) { j.S_Mark(1, 2, 2, 0, -7); j.S_Mark(1, 2, 2, 0, 11); },
       {"pt 1 2 2 0 -7", "pt 1 2 2 0 11"}},
      {"mark codes below -7 replaced",
       [](TJGdata& j) { j.S_Mark(0, 0, 1, 0, -8); j.S_Mark(0, 0, 1, 0, INT_MIN); },
       {"pt 0 0 1 0 -3", "pt 0 0 1 0 -3"}},
      {"scale within 1e-10 of zero becomes 1, negative and larger scales kept",
       [](TJGdata& j) {
         j.S_Mark(0, 0, kTol, 0, 1);
         j.S_Mark(0, 0, -kTol, 0, 1);
         // The first scale that survives: it prints as 1E-10, where the two calls before it give
         // 1.
         j.S_Mark(0, 0, kAbove, 0, 1);
         // Only zero scales are replaced, so -2 stays, and the angle 370 is not reduced to a
         // single turn.
         j.S_Mark(0, 0, -2, 370, 1);
       },
       {"pt 0 0 1 0 1", "pt 0 0 1 0 1", "pt 0 0 1E-10 0 1", "pt 0 0 -2 370 1"}},
  });
}

TEST(ShapeLinesTest, CirclesAndArcs) {
  // The radius test is signed, so -5 is dropped just like 0. Flatness is tested by magnitude, so a
  // negative one beyond the tolerance is still written.
  ExpectSequences({
      {"circle", [](TJGdata& j) { j.S_Circle(10, 20, 5); }, {"ci 10 20 5"}},
      {"negative, zero and 1e-10 radius",
       [](TJGdata& j) { j.S_Circle(0, 0, -5); j.S_Circle(0, 0, 0); j.S_Circle(0, 0, kTol); },
       {}},
      {"radius just above 1e-10", [](TJGdata& j) { j.S_Circle(0, 0, kAbove); }, {"ci 0 0 1E-10"}},
      {"arc, angles written as given",
       [](TJGdata& j) { j.S_Arc(0, 0, 5, 0, 90, 1, 0); j.S_Arc(0, 0, 5, -30, 720, 0.5, 15); },
       {"ci 0 0 5 0 90 1 0", "ci 0 0 5 -30 720 0.5 15"}},
      {"arc without flatness or radius",
       [](TJGdata& j) {
         j.S_Arc(0, 0, 5, 0, 90, 0, 0);
         j.S_Arc(0, 0, 5, 0, 90, -kTol, 0);
         j.S_Arc(0, 0, kTol, 0, 90, 1, 0);
       },
       {}},
      {"negative flatness beyond 1e-10",
       [](TJGdata& j) { j.S_Arc(0, 0, 5, 0, 90, -kAbove, 0); },
       {"ci 0 0 5 0 90 -1E-10 0"}},
  });
}

TEST(ShapeLinesTest, Texts) {
  ExpectSequences({
      {"standard text", [](TJGdata& j) { j.S_Text(0, 0, 0, 10, 0, u"abc"); },
       {"ch 0 0 10 0 \"abc"}},
      {"keys by number",
       [](TJGdata& j) {
         // Twelve calls for ten keys: -1 and 10 lie outside 0 to 9 and fall back to "ch", the key
         // of number 0.
         for (int no = -1; no <= 10; ++no) j.S_Text(no, 0, 0, 10, 0, u"x");
       },
       {"ch 0 0 10 0 \"x", "ch 0 0 10 0 \"x", "cv 0 0 10 0 \"x", "cs 0 0 10 0 \"x",
        "cr 0 0 10 0 \"x", "co 0 0 10 0 \"x", "cp 0 0 10 0 \"x", "ct 0 0 10 0 \"x",
        "ck 0 0 10 0 \"x", "cz 0 0 10 0 \"x", "c2 0 0 10 0 \"x", "ch 0 0 10 0 \"x"}},
      {"no visible character",
       [](TJGdata& j) {
         j.S_Text(0, 0, 0, 10, 0, u"");
         // The second blank is the full-width space U+3000, which has to count as invisible like
         // the ASCII one.
         j.S_Text(0, 0, 0, 10, 0, U16(" 　 "));
         j.S_Text(0, 0, 0, 10, 0, u"\t\r\n\x01");
       },
       {}},
      {"blanks and breaks written as given",
       [](TJGdata& j) {
         // Blanks matter only when deciding whether there is anything to show; the text itself is
         // written untrimmed, and a line break inside it stays within one output entry.
         j.S_Text(0, 1, 2, 0, -10, U16(" 図面 "));
         j.S_Text(1, 0, 0, 10, 0, u"a\r\nb");
       },
       {"ch 1 2 0 -10 \" 図面 ", "cv 0 0 10 0 \"a\r\nb"}},
      {"direction within 1e-10 of zero",
       [](TJGdata& j) {
         j.S_Text(0, 0, 0, 0, 0, u"a");
         // Unlike coincident points, a direction component of exactly 1e-10 counts as zero. Both
         // components must be that small for the text to be dropped.
         j.S_Text(0, 0, 0, kTol, -kTol, u"a");
       },
       {}},
      {"direction beyond 1e-10 in one component",
       [](TJGdata& j) { j.S_Text(0, 0, 0, kTol, kAbove, u"a"); },
       {"ch 0 0 1E-10 1E-10 \"a"}},
  });
}

TEST(ShapeLinesTest, Dimensions) {
  // A dimension is all or nothing: "msg", the line and the "cs" text are written together, or none
  // of them when either the line has no length or the text no direction. Blank text is replaced by
  // the measured length, for example 5 for a line from (0, 0) to (3, 4).
  ExpectSequences({
      {"measured text on the cs line",
       [](TJGdata& j) { j.S_Dim(0, 0, 100, 0, 0, 5, 10, 0, u""); },
       {"msg", "0 0 100 0", "cs 0 5 10 0 \"100"}},
      {"the caller's text exactly",
       [](TJGdata& j) { j.S_Dim(0, 0, 100, 0, 0, 5, 10, 0, U16(" 100㎜ ")); },
       {"msg", "0 0 100 0", "cs 0 5 10 0 \" 100㎜ "}},
      {"blank text is measured",
       [](TJGdata& j) { j.S_Dim(0, 0, 3, 4, 1, 1, 0, 10, U16(" 　")); },
       {"msg", "0 0 3 4", "cs 1 1 0 10 \"5"}},
      {"length rounded to a multiple of 1e-10",
       [](TJGdata& j) {
         j.S_Dim(0, 0, 1, 1, 0, 0, 10, 0, u"");
         // Only the measured text is rounded: 0.12345678901234 becomes 0.1234567890, printed
         // without its last zero, while the coordinates on the line above keep their digits.
         j.S_Dim(0, 0, 0.12345678901234, 0, 0, 0, 10, 0, u"");
       },
       {"msg", "0 0 1 1", "cs 0 0 10 0 \"1.4142135624", "msg", "0 0 0.12345678901234 0",
        "cs 0 0 10 0 \"0.123456789"}},
      {"dimension line endpoints together", [](TJGdata& j) {
         j.S_Dim(0, 5, kBelow, 5, 0, 0, 10, 0, u"");
       },
       {}},
      {"dimension line exactly 1e-10 long",
       [](TJGdata& j) { j.S_Dim(0, kTol, 0, 0, 0, 0, 10, 0, u"d"); },
       {"msg", "0 1E-10 0 0", "cs 0 0 10 0 \"d"}},
      {"text without direction",
       [](TJGdata& j) { j.S_Dim(0, 0, 100, 0, 0, 5, kTol, -kTol, u"d"); },
       {}},
  });
}

TEST(ShapeLinesTest, CornerSolids) {
  ExpectSequences({
      {"two corners", [](TJGdata& j) { j.S_Solid2(0, 0, 1, 1); }, {"sl 0 0 1 1"}},
      {"two corners together", [](TJGdata& j) { j.S_Solid2(1, 0, 1, kBelow); }, {}},
      {"two corners exactly 1e-10 apart",
       [](TJGdata& j) { j.S_Solid2(0, kTol, 0, 0); },
       {"sl 0 1E-10 0 0"}},
      {"three corners", [](TJGdata& j) { j.S_Solid3(0, 0, 1, 0, 0, 1); }, {"sl 0 0 1 0 0 1"}},
      {"three corners, any pair together",
       [](TJGdata& j) {
         // The three calls join P1 with P2, P2 with P3, and P1 with P3 in turn, so a test of
         // neighbouring corners alone would miss the last.
         j.S_Solid3(0, 0, 0, 0, 0, 1);
         j.S_Solid3(0, 0, 1, 0, 1, 0);
         j.S_Solid3(0, 0, 1, 0, 0, kBelow);
       },
       {}},
  });
}

TEST(ShapeLinesTest, FourCornerSolidsLosingACorner) {
  // Two neighbouring corners together leave a triangle; two opposite ones leave nothing. The
  // triangle goes through the three-corner test again, so a second coincident pair also ends in no
  // output.
  ExpectSequences({
      {"all distinct", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); },
       {"sl 0 0 1 0 1 1 0 1"}},
      {"P1 on P2: P1 P3 P4", [](TJGdata& j) { j.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1); },
       {"sl 0 0 1 1 0 1"}},
      {"P1 on P3: nothing", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, {}},
      {"P1 on P4: P1 P2 P3", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); },
       {"sl 0 0 1 0 1 1"}},
      {"P2 on P3: P1 P2 P4", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1); },
       {"sl 0 0 1 0 0 1"}},
      {"P2 on P4: nothing", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, {}},
      {"P3 on P4: P1 P2 P3", [](TJGdata& j) { j.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1); },
       {"sl 0 0 1 0 1 1"}},
      {"P1 on P2 and P3 on P4: the triangle is tested again",
       [](TJGdata& j) { j.S_Solid4(0, 0, 0, 0, 1, 1, 1, 1); },
       {}},
      {"P3 and P4 exactly 1e-10 apart are distinct",
       [](TJGdata& j) { j.S_Solid4(1, 0, 1, 1, 0, 1, kTol, 1); },
       {"sl 1 0 1 1 0 1 1E-10 1"}},
      {"P3 and P4 just below 1e-10 apart",
       [](TJGdata& j) { j.S_Solid4(1, 0, 1, 1, 0, 1, kBelow, 1); },
       {"sl 1 0 1 1 0 1"}},
  });
}

TEST(ShapeLinesTest, CircularSolids) {
  ExpectSequences({
      {"sc codes 0, 5, 100, -1 written, others not",
       [](TJGdata& j) {
         // Seven codes go in and four lines come out, in call order. Codes 5 and -1 are valid here
         // but refused by S_SolidD below.
         for (int cod : {0, 5, 100, -1, 1, 6, -2}) j.S_SolidC(0, 0, 5, 1, 0, 0, 360, cod);
       },
       {"sc 0 0 5 1 0 0 360 0", "sc 0 0 5 1 0 0 360 5", "sc 0 0 5 1 0 0 360 100",
        "sc 0 0 5 1 0 0 360 -1"}},
      {"se codes 0 and 100 written, others not",
       [](TJGdata& j) {
         for (int cod : {0, 100, 5, -1}) j.S_SolidD(1, 2, 3, 0.5, 30, 10, 90, cod);
       },
       {"se 1 2 3 0.5 30 10 90 0", "se 1 2 3 0.5 30 10 90 100"}},
      {"sc and se without radius or flatness",
       [](TJGdata& j) {
         j.S_SolidC(0, 0, kTol, 1, 0, 0, 360, 0);
         j.S_SolidC(0, 0, 5, -kTol, 0, 0, 360, 0);
         j.S_SolidD(0, 0, -1, 1, 0, 0, 360, 0);
         j.S_SolidD(0, 0, 5, 0, 0, 0, 360, 0);
       },
       {}},
      {"so and sg rings",
       [](TJGdata& j) {
         j.S_SolidO(0, 0, 5, 1, 0, 0, 360, 4.9);
         // For the rings the last argument is the inner radius, not a code. This one leaves a gap
         // of 2e-10, twice the tolerance, so it is still a ring.
         j.S_SolidG(0, 0, 5, 1, 0, 0, 360, 4.9999999998);
       },
       {"so 0 0 5 1 0 0 360 4.9", "sg 0 0 5 1 0 0 360 4.9999999998"}},
      {"so and sg without a ring",
       [](TJGdata& j) {
         // An inner radius must be above 1e-10 and more than 1e-10 short of the outer one. In
         // doubles, 5.0 - kTol lies about 1.00000008e-10 below 5, so testing "5 - ri <= 1e-10"
         // would let it through; comparing ri with 5 - 1e-10 rejects it.
         for (double ri : {5.0, 5.0 - kTol, 6.0, 0.0, kTol, -1.0}) {
           j.S_SolidO(0, 0, 5, 1, 0, 0, 360, ri);
           j.S_SolidG(0, 0, 5, 1, 0, 0, 360, ri);
         }
         j.S_SolidO(0, 0, kTol, 1, 0, 0, 360, -1);
         // Radius and inner radius are both fine here, so only the flatness can stop this ring.
         j.S_SolidG(0, 0, 5, kTol, 0, 0, 360, 1);
       },
       {}},
  });
}

TEST(ShapeLinesTest, ShapesLeaveTheAttributeCacheAndEntityListsAlone) {
  using A = TJGdataTestAccess;
  TJGdata jg;
  jg.S_Init();
  jg.S_Line(0, 0, 1, 1);
  jg.S_Text(0, 0, 0, 10, 0, u"a");
  jg.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1);
  jg.S_SolidC(0, 0, 5, 1, 0, 0, 360, 0);
  // The shape calls write only their own lines, so the colour flags and the current colour must be
  // unchanged by them.
  EXPECT_TRUE(A::FlgCol(jg));
  EXPECT_TRUE(A::FlgSCol(jg));
  EXPECT_EQ(A::Col(jg), 1);
  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(jg.EntLineN, 0);
  // One output line for each of the four shape calls, with no attribute line in between.
  EXPECT_EQ(jg.t_MemN, 4);
}

}  // namespace
