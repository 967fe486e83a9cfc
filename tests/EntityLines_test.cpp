// Tests of the entity lines: each kind's rule and the word counts it takes, the solid reductions,
// the interplay of curves, dimensions and attribute lines with the entities, and the block-wise
// growth of the lists on a generated file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

namespace {

using A = TJGdataTestAccess;
using platform::U16;

// Feeds the lines to the reader in order. Settings, an open curve and an open dimension live in jg
// between lines, so a second call on the same object continues where the first stopped; the text
// test relies on that.
void Read(TJGdata& jg, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) A::ReadTempLine(jg, U16(line));
}

// The fields stand in the order of the kind codes, line = 1 up to sldG = 15. CountsOf fills them
// by position and CountOfKind lists them again, so a new or moved field has to change in all three
// places.
struct Counts {
  int line, circ, arc, text, pnt, mark, dim, blk, sld2, sld3, sld4, sldC, sldE, sldO, sldG;
  bool operator==(const Counts&) const = default;
};

// All the members are int, so two counters in the wrong order would still compile and only shift
// the results. The seventh value, EntDimN, must land in dim because dimensions are kind 7.
Counts CountsOf(const TJGdata& jg) {
  return Counts{jg.EntLineN, jg.EntCircN, jg.EntArcN,  jg.EntTextN, jg.EntPntN,
                jg.EntMarkN, jg.EntDimN,  jg.EntBlkN,  jg.EntSld2N, jg.EntSld3N,
                jg.EntSld4N, jg.EntSldCN, jg.EntSldEN, jg.EntSldON, jg.EntSldGN};
}

// The count of kind `yn` (1..15) inside a Counts.
int CountOfKind(const Counts& c, int yn) {
  // Kind codes start at 1 and the array at 0: kind 8 reads all[7], which is blk. There is no range
  // check, so the callers keep yn within 1 to 15.
  const int all[] = {c.line, c.circ, c.arc,  c.text, c.pnt,  c.mark, c.dim, c.blk,
                     c.sld2, c.sld3, c.sld4, c.sldC, c.sldE, c.sldO, c.sldG};
  return all[yn - 1];
}

// One line, and the kind it must store (0 for none); `check` looks at the stored record.
struct EntityCase {
  const char* line;
  int kind;
  std::function<void(TJGdata&)> check;
};

// Each case gets a new TJGdata, so neither settings nor an open curve or dimension can pass from
// one row of the table to the next.
void RunEntityCases(const std::vector<EntityCase>& cases) {
  for (const EntityCase& c : cases) {
    SCOPED_TRACE(c.line);
    TJGdata jg;
    A::ReadTempLine(jg, U16(c.line));
    const Counts counts = CountsOf(jg);
    // All fifteen counts are compared, so a line that stores the right record and also a stray one
    // of another kind fails. For kind 0 no yn matches, and the loop expects zero throughout.
    for (int yn = 1; yn <= 15; ++yn) EXPECT_EQ(CountOfKind(counts, yn), yn == c.kind ? 1 : 0);
    EXPECT_EQ(jg.EntN, c.kind == 0 ? 0 : 1);
    // A line that stores nothing leaves no order entry to look at, so EntNo[0] is read only when a
    // record is expected.
    if (c.kind != 0) {
      EXPECT_EQ(jg.EntNo[0].yn, c.kind);
      // `no` is the zero-based place in the list of that kind, not in the drawing order, so the
      // first record of any kind has 0.
      EXPECT_EQ(jg.EntNo[0].no, 0);
    }
    // Rows with nullptr hold an empty std::function, and calling one of those would throw.
    if (c.check) c.check(jg);
  }
}

// The first word and the number of words choose the rule together. When no keyed rule fits, a line
// of exactly four words is still a plain line: "ch 1 2 3" stores kind 1, while "pt 1 2 3 4" with
// five words stores nothing. A blank at the end counts as one more, empty word: "ci 0 0 5 " is no
// circle, and "ci 0 0 5 0 90 1 " reaches the eight words of an arc with ka 0.
TEST(EntityLinesTest, EachRuleAndTheWordCountsItTakes) {
  RunEntityCases({
      {"ci 0 0 5", 2,
       [](TJGdata& jg) {
         EXPECT_EQ(jg.EntCirc[0].cr, 5.0);
         // The list length is the size of the allocated block, not the number of circles; EntCircN
         // holds that.
         EXPECT_EQ(jg.EntCirc.size(), 1000u);
       }},
      {"ci 1 2 5 0 90 1 30", 3,
       [](TJGdata& jg) {
         const TJwwEntArc& a = jg.EntArc[0];
         EXPECT_EQ(a.cx, 1.0);
         EXPECT_EQ(a.cy, 2.0);
         EXPECT_EQ(a.cr, 5.0);
         EXPECT_EQ(a.sa, 0.0);
         EXPECT_EQ(a.ea, 90.0);
         EXPECT_EQ(a.he, 1.0);
         EXPECT_EQ(a.ka, 30.0);
       }},
      {"ci 0 0 5 0 90 1 ", 3, [](TJGdata& jg) { EXPECT_EQ(jg.EntArc[0].ka, 0.0); }},
      {"ci 0 0 5 0 90 1 30 extra", 3, nullptr},
      {"ci 0 0 5 0 90", 0, nullptr},
      {"ci 0 0 5 ", 0, nullptr},
      {"ci a b c", 2, [](TJGdata& jg) { EXPECT_EQ(jg.EntCirc[0].cr, 0.0); }},
      {"ch 0 0 10 0 \"AB CD", 4,
       [](TJGdata& jg) {
         // No setting line came first, so cn, mw, att.Col and fo show the start state. After the
         // opening quote the rest of the line is the text, blanks included; without a quote, as in
         // the "plain words" row, the text ends at the blank.
         const TJwwEntText& t = jg.EntText[0];
         EXPECT_EQ(t.no, 0);
         EXPECT_EQ(t.st, u"AB CD");
         EXPECT_EQ(t.x2, 10.0);
         EXPECT_EQ(t.cc, 0);
         EXPECT_EQ(t.cn, 1);
         EXPECT_EQ(t.mw, 3.0);
         EXPECT_EQ(t.att.Col, 2);
         EXPECT_EQ(t.fo, U16("<ＭＳ ゴシック>"));
       }},
      {"ch 0 0 10 0\"AB CD", 0, nullptr},
      {"ch 0 0 10 0 plain words", 4, [](TJGdata& jg) { EXPECT_EQ(jg.EntText[0].st, u"plain"); }},
      {"cs 0 0 10 0 \"100", 4, [](TJGdata& jg) { EXPECT_EQ(jg.EntText[0].no, 2); }},
      {"c2 1 2 3 4 \"x", 4, [](TJGdata& jg) { EXPECT_EQ(jg.EntText[0].no, 9); }},
      {"cz 1 2 3 4 \"x", 4, [](TJGdata& jg) { EXPECT_EQ(jg.EntText[0].no, 8); }},
      {"cx 1 2 3 4 \"x", 0, nullptr},
      {"ch 1 2 3", 1, [](TJGdata& jg) { EXPECT_EQ(jg.EntLine[0].x1, 0.0); }},
      {"pt 1 2", 5,
       [](TJGdata& jg) {
         EXPECT_EQ(jg.EntPnt[0].px, 1.0);
         EXPECT_EQ(jg.EntPnt[0].py, 2.0);
         // Point colour is a setting of its own, apart from the text colour, which starts at 2.
         EXPECT_EQ(jg.EntPnt[0].att.Col, 1);
       }},
      {"pt 1 2 1 0 3", 6,
       [](TJGdata& jg) {
         const TJwwEntMark& m = jg.EntMark[0];
         EXPECT_EQ(m.bai, 1.0);
         EXPECT_EQ(m.ang, 0.0);
         EXPECT_EQ(m.cod, 3);
         EXPECT_EQ(m.att.Col, 1);
       }},
      {"pt 1 2 3", 1,
       [](TJGdata& jg) {
         // Four words fit neither the three-word point nor the six-word mark, so this is a plain
         // line. The key itself becomes x1, and as it is not a number it reads as 0, which moves
         // 1, 2 and 3 to y1, x2 and y2.
         const TJwwEntLine& l = jg.EntLine[0];
         EXPECT_EQ(l.x1, 0.0);
         EXPECT_EQ(l.y1, 1.0);
         EXPECT_EQ(l.x2, 2.0);
         EXPECT_EQ(l.y2, 3.0);
       }},
      {"pt 1 2 3 4", 0, nullptr},
      {"BL 10 20 door", 8,
       [](TJGdata& jg) {
         EXPECT_EQ(jg.EntBlk[0].px, 10.0);
         EXPECT_EQ(jg.EntBlk[0].py, 20.0);
         EXPECT_EQ(jg.EntBlk[0].nam, u"door");
       }},
      {"BL 10 20 \"front door", 8, [](TJGdata& jg) { EXPECT_EQ(jg.EntBlk[0].nam, u"front door"); }},
      {"BL 10 20", 0, nullptr},
      {"bl 10 20 door", 1, nullptr},
      // A comment is never a record, however many words its text has; only the h# prefix makes
      // one, so a first word that merely starts with h, or holds #, is still the line's x1.
      {"h#scale 2 0 0", 0, nullptr},
      {"h#1 2 3 4", 0, nullptr},
      {"h# 2 0 0", 0, nullptr},
      {"hx 1 2 3", 1, [](TJGdata& jg) { EXPECT_EQ(jg.EntLine[0].y1, 1.0); }},
      {"#h 1 2 3", 1, nullptr},
      {"H#scale 2 0 0", 1, nullptr},
      {"sl 1 2 3 4", 9,
       [](TJGdata& jg) {
         const TJwwEntSld2& s = jg.EntSld2[0];
         EXPECT_EQ(s.x1, 1.0);
         EXPECT_EQ(s.y2, 4.0);
         // No lc10 line has given a solid colour yet, so the start value 0 is stored.
         EXPECT_EQ(s.Color, 0);
       }},
      {"sl 1 2 3", 1, nullptr},
      {"sl 1 2 3 4 5", 0, nullptr},
      {"sl 1 2 3 4 5 6 7", 0, nullptr},
      {"sc 1 2 3 4 5 6 7 8", 12,
       [](TJGdata& jg) {
         // The eight numbers all differ, so two swapped fields would show. Note that he and ka
         // come before sa and da in the line. fl takes whole numbers: 8 is kept here, while 8.5 in
         // the se row gives 0.
         const TJwwEntSldC& s = jg.EntSldC[0];
         EXPECT_EQ(s.cx, 1.0);
         EXPECT_EQ(s.cy, 2.0);
         EXPECT_EQ(s.cr, 3.0);
         EXPECT_EQ(s.he, 4.0);
         EXPECT_EQ(s.ka, 5.0);
         EXPECT_EQ(s.sa, 6.0);
         EXPECT_EQ(s.da, 7.0);
         EXPECT_EQ(s.fl, 8);
       }},
      {"se 1 2 3 4 5 6 7 8.5", 13, [](TJGdata& jg) { EXPECT_EQ(jg.EntSldE[0].fl, 0); }},
      {"so 1 2 3 4 5 6 7 8", 14,
       [](TJGdata& jg) {
         // The so and sg forms share the word order of sc, but their eighth number goes to ri.
         EXPECT_EQ(jg.EntSldO[0].da, 7.0);
         EXPECT_EQ(jg.EntSldO[0].ri, 8.0);
       }},
      {"sg 1 2 3 4 5 6 7 8", 15, [](TJGdata& jg) { EXPECT_EQ(jg.EntSldG[0].ri, 8.0); }},
      {"sg 1 2 3 4 5 6 7", 0, nullptr},
      {"sc 1 2 3", 1, nullptr},
      {"0 0 100 50", 1,
       [](TJGdata& jg) {
         const TJwwEntLine& l = jg.EntLine[0];
         EXPECT_EQ(l.CrvNo, 0);
         EXPECT_EQ(l.x2, 100.0);
         EXPECT_EQ(l.y2, 50.0);
       }},
      {"abc 1 2 3", 1, [](TJGdata& jg) { EXPECT_EQ(jg.EntLine[0].x1, 0.0); }},
      {"hs 1 2 3", 1, [](TJGdata& jg) { EXPECT_EQ(jg.EntLine[0].y1, 1.0); }},
      {"\t1\t2 3 4 ", 0, nullptr},
      {"1 2 3", 0, nullptr},
      {"1 2 3 4 5", 0, nullptr},
  });
}

// Corners the same within 1e-12 fall together; the first case that holds decides.
TEST(EntityLinesTest, SolidsAreReducedByRepeatedCorners) {
  // `corners` lists x and y in stored order, so its length follows the kind: four numbers for 9,
  // six for 10 and eight for 11.
  struct SolidCase {
    const char* line;
    int kind;
    std::vector<double> corners;
  };
  // Repeated corners are dropped and the rest keep their order: in "0 0 1 0 0 0 5 5" the third
  // corner equals the first, which leaves 0 0, 1 0, 5 5 and kind 10. With three corners given, a
  // third equal to the first is kept, so "0 0 1 0 0 0" stays kind 10. The pair 1e-13 and 1e-11
  // lies on either side of the tolerance.
  const SolidCase cases[] = {
      {"sl 0 0 0 0 5 5", 9, {0, 0, 5, 5}},
      {"sl 0 0 5 5 5 5", 9, {0, 0, 5, 5}},
      {"sl 0 0 1 0 0 0", 10, {0, 0, 1, 0, 0, 0}},
      {"sl 0 0 1e-13 0 5 5", 9, {0, 0, 5, 5}},
      {"sl 0 0 1e-11 0 5 5", 10, {0, 0, 1e-11, 0, 5, 5}},
      {"sl 0 0 0 0 0 0 7 8", 9, {0, 0, 7, 8}},
      {"sl 0 0 1 1 1 1 1 1", 9, {0, 0, 1, 1}},
      {"sl 0 0 0 0 3 3 3 3", 9, {0, 0, 3, 3}},
      {"sl 0 0 1 0 1 1 1 1", 10, {0, 0, 1, 0, 1, 1}},
      {"sl 0 0 1 0 1 1 0 0", 10, {0, 0, 1, 0, 1, 1}},
      {"sl 0 0 1 0 0 0 5 5", 10, {0, 0, 1, 0, 5, 5}},
      {"sl 0 0 1 0 1 0 5 5", 10, {0, 0, 1, 0, 5, 5}},
      {"sl 0 0 0 0 1 0 5 5", 10, {0, 0, 1, 0, 5, 5}},
      {"sl 0 0 1 0 1 1 0 1", 11, {0, 0, 1, 0, 1, 1, 0, 1}},
      {"sl 0 0 1 0 1 1 0 1 junk", 11, {0, 0, 1, 0, 1, 1, 0, 1}},
  };
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.line);
    TJGdata jg;
    // The lc10 line comes first so that the solid has a colour other than the start value, which
    // shows that a reduced solid keeps it too.
    Read(jg, {"lc10 255", c.line});
    ASSERT_EQ(jg.EntN, 1);
    // This has to stop the test, because the branches below read entry 0 of the list that belongs
    // to this kind, and the other lists are empty.
    ASSERT_EQ(jg.EntNo[0].yn, c.kind);
    std::vector<double> got;
    int color = 0;
    if (c.kind == 9) {
      const TJwwEntSld2& s = jg.EntSld2[0];
      got = {s.x1, s.y1, s.x2, s.y2};
      color = s.Color;
    } else if (c.kind == 10) {
      const TJwwEntSld3& s = jg.EntSld3[0];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
      color = s.Color;
    } else {
      const TJwwEntSld4& s = jg.EntSld4[0];
      got = {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
      color = s.Color;
    }
    // The vectors compare by length and by exact value, so a surviving corner such as 1e-11 must
    // be stored as read, not rounded to its neighbour.
    EXPECT_EQ(got, c.corners);
    EXPECT_EQ(color, 255);
  }
}

TEST(EntityLinesTest, EveryEntityCarriesTheWorkingAttributes) {
  TJGdata jg;
  // The A of lgA is a hexadecimal digit and gives group 10. z2 and hhp9 must have no other entity
  // between them and the circle, as the first entity would use them up.
  Read(jg, {"lgA", "ly5", "lc3", "lt2", "lw4", "z2", "hhp9", "ci 0 0 1"});
  const TJwwEntAttr& att = jg.EntCirc[0].att;
  EXPECT_EQ(att.LGrp, 10);
  EXPECT_EQ(att.Lay, 5);
  EXPECT_EQ(att.Col, 3);
  EXPECT_EQ(att.Ltp, 2);
  EXPECT_EQ(att.Wid, 4);
  EXPECT_EQ(att.Attr, 2);
  EXPECT_EQ(att.IPNo, 9);
}

// Bits and the point number apply to one entity only, also when it is a keyless line.
TEST(EntityLinesTest, AttributeBitsAndPointNumberApplyToOneEntity) {
  // The four firsts take different routes through the reader: a keyed entity, a keyless line, a
  // point and a solid. Each has to clear the bits and the number.
  const std::vector<std::string> firsts = {"ci 0 0 5", "0 0 1 1", "pt 1 2", "sl 1 2 3 4"};
  for (const std::string& first : firsts) {
    SCOPED_TRACE(first);
    TJGdata jg;
    Read(jg, {"z1", "hhp4", first, "ci 0 0 6"});
    ASSERT_EQ(jg.EntN, 2);
    EXPECT_EQ(A::Attr(jg), 0);
    EXPECT_EQ(A::IPNo(jg), 0);
    // When the first entity is itself a circle, the last one is at index 1, otherwise at index 0;
    // taking it from the count covers both.
    const TJwwEntCircle& last = jg.EntCirc[static_cast<size_t>(jg.EntCircN - 1)];
    EXPECT_EQ(last.att.Attr, 0);
    EXPECT_EQ(last.att.IPNo, 0);
  }
  // The loop looks only at the entity that follows, so this part shows that the first one does
  // receive both values.
  TJGdata jg;
  Read(jg, {"z1", "hhp4", "ci 0 0 5"});
  EXPECT_EQ(jg.EntCirc[0].att.Attr, 1);
  EXPECT_EQ(jg.EntCirc[0].att.IPNo, 4);
}

TEST(EntityLinesTest, TextsTakeTheCharacterKindAndBasePoint) {
  struct TextCase {
    std::vector<std::string> lines;
    int cn;
    double mw, mh, md;
    int col;
  };
  // cn1 to cn10 pick from the ten-value tables: cn3 takes width 3 from hcw and colour 13 from hcc.
  // cn0 brings its own width, height, spacing and colour. cn11 lies past the tables, so it changes
  // the number but keeps the sizes in force. cn-1 does not keep them: the width goes from its
  // start value 3 to 2 and the colour from 2 to 1.
  const TextCase cases[] = {
      {{"hcw 1 2 3 4 5 6 7 8 9 10", "hcc 11 12 13 14 15 16 17 18 19 20", "cn3"}, 3, 3, 3, 0, 13},
      {{"hcw 1 2 3 4 5 6 7 8 9 10", "cn10"}, 10, 10, 3, 0, 2},
      {{"cn0 5 6 0.5 7"}, 0, 5, 6, 0.5, 7},
      {{"cn0 5 6 0.5 7", "cn11"}, 11, 5, 6, 0.5, 7},
      {{"cn-1"}, -1, 2, 2, 0, 1},
  };
  for (const TextCase& c : cases) {
    TJGdata jg;
    Read(jg, c.lines);
    // This common tail stores one plain text and, through msg and cs, one dimension with its own
    // text. lc5 is there to differ from the expected text colours, and cn$Mincho sets the font
    // while leaving the number in cn as it was.
    Read(jg, {"lc5", "cc7", "cn$Mincho", "ct 1 2 3 4 \"x", "msg", "cs 1 2 3 4 \"y"});
    ASSERT_EQ(jg.EntTextN, 1);
    ASSERT_EQ(jg.EntDimN, 1);
    for (const TJwwEntText* t : {&jg.EntText[0], &jg.EntDim[0].txt}) {
      EXPECT_EQ(t->cn, c.cn);
      EXPECT_EQ(t->mw, c.mw);
      EXPECT_EQ(t->mh, c.mh);
      EXPECT_EQ(t->md, c.md);
      EXPECT_EQ(t->att.Col, c.col);
      EXPECT_EQ(t->cc, 7);
      EXPECT_EQ(t->fo, u"Mincho");
    }
    // The second letter of the key decides `no`: ct gives 6, where ch gives 0 and cs gives 2.
    EXPECT_EQ(jg.EntText[0].no, 6);
    EXPECT_EQ(jg.EntDim[0].att.Col, 5);  // the dimension itself keeps the line colour
  }
}

TEST(EntityLinesTest, PointsAndSolidsTakeTheirOwnColours) {
  TJGdata jg;
  Read(jg, {"lc3", "pn6", "pt 1 2", "pt 1 2 1 0 3", "lc10 4242", "sl 0 0 1 1", "lc4",
            "sc 1 2 3 4 5 6 7 8", "so 1 2 3 4 5 6 7 8"});
  EXPECT_EQ(jg.EntPnt[0].att.Col, 6);
  EXPECT_EQ(jg.EntMark[0].att.Col, 6);
  EXPECT_EQ(jg.EntSld2[0].Color, 4242);
  // lc10 does two things: it makes 10 the line colour and stores 4242 as the solid colour. The
  // later lc4 replaces the first only, so the solids after it have att.Col 4 and still Color 4242.
  EXPECT_EQ(jg.EntSld2[0].att.Col, 10);
  EXPECT_EQ(jg.EntSldC[0].Color, 4242);
  EXPECT_EQ(jg.EntSldC[0].att.Col, 4);
  EXPECT_EQ(jg.EntSldO[0].Color, 4242);
}

TEST(EntityLinesTest, DimensionFromMsgLineAndText) {
  TJGdata jg;
  Read(jg, {"lc2", "msg", "0 0 100 0", "lc3", "cs 50 5 10 0 \"100"});
  // lc3 ends only the curve, so the dimension is still open for cs.
  ASSERT_EQ(jg.EntDimN, 1);
  // The four-number line after msg is held for the dimension, so it enters neither the line list
  // nor the order list.
  EXPECT_EQ(jg.EntLineN, 0);
  EXPECT_EQ(jg.EntN, 1);
  EXPECT_EQ(jg.EntNo[0].yn, 7);
  const TJwwEntDim& d = jg.EntDim[0];
  EXPECT_EQ(d.lin.x1, 0.0);
  EXPECT_EQ(d.lin.x2, 100.0);
  // Attributes are stamped when a line is read: the held line got colour 2, and the dimension
  // itself got 3 because lc3 came before cs.
  EXPECT_EQ(d.lin.att.Col, 2);
  EXPECT_EQ(d.att.Col, 3);
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.st, u"100");
  EXPECT_EQ(d.txt.x1, 50.0);
  // cs completes the dimension and also closes it, so a following four-number line would be stored
  // as a plain line again.
  EXPECT_FALSE(A::DimFl(jg));
}

TEST(EntityLinesTest, DimensionInterplay) {
  struct DimCase {
    const char* name;
    std::vector<std::string> lines;
    // Final counts after all the lines; the underscore only keeps the name apart from the input
    // `lines`.
    int dims, texts, lines_;
    std::function<void(TJGdata&)> check;
  };
  // A four-number line at the end works as a probe. Stored as a plain line it shows that the
  // dimension was closed, as after pl or ci; if the line count stays 0, it was held and the
  // dimension is still open, as after the five-word cs.
  const DimCase cases[] = {
      {"ch closes the dimension; a later cs is a plain text",
       {"msg", "0 0 100 0", "ch 0 0 1 0 \"a", "cs 0 0 1 0 \"b"},
       0,
       2,
       0,
       [](TJGdata& jg) { EXPECT_EQ(jg.EntText[1].no, 2); }},
      {"cs without an open dimension is a text", {"cs 0 0 1 0 \"b"}, 0, 1, 0, nullptr},
      {"a dimension without its line reuses the pending line",
       {"msg", "5 5 6 6", "cs 0 0 1 0 \"a", "msg", "cs 0 0 1 0 \"b"},
       2,
       0,
       0,
       [](TJGdata& jg) {
         // Completing a dimension does not clear the held line, so the second one, which brings
         // none, gets 5 5 6 6 again.
         EXPECT_EQ(jg.EntDim[1].lin.x1, 5.0);
         EXPECT_EQ(jg.EntDim[1].lin.y2, 6.0);
       }},
      {"the first dimension without a line takes the start line",
       {"msg", "cs 0 0 1 0 \"a"},
       1,
       0,
       0,
       [](TJGdata& jg) {
         EXPECT_EQ(jg.EntDim[0].lin.x2, 1.0);
         EXPECT_EQ(jg.EntDim[0].lin.att.Col, 1);
         EXPECT_EQ(jg.EntDim[0].lin.att.Ltp, 1);
       }},
      {"a second four-number line replaces the pending one",
       {"msg", "1 1 2 2", "3 3 4 4", "cs 0 0 1 0 \"a"},
       1,
       0,
       0,
       [](TJGdata& jg) { EXPECT_EQ(jg.EntDim[0].lin.x1, 3.0); }},
      {"# closes the dimension",
       {"msg", "1 1 2 2", "#", "3 3 4 4", "cs 0 0 1 0 \"a"},
       0,
       1,
       1,
       nullptr},
      {"pl closes the dimension",
       {"msg", "pl", "3 3 4 4"},
       0,
       0,
       1,
       [](TJGdata& jg) { EXPECT_EQ(jg.EntLine[0].CrvNo, 1); }},
      {"any other entity closes the dimension", {"msg", "ci 0 0 1", "3 3 4 4"}, 0, 0, 1, nullptr},
      {"a cs with too few words leaves the dimension open",
       {"msg", "cs 0 0 1 \"a", "1 1 2 2"},
       0,
       0,
       0,
       nullptr},
      {"attributes of the pending line are its own",
       {"msg", "z1", "lc7", "1 1 2 2", "z2", "cs 0 0 1 0 \"a"},
       1,
       0,
       0,
       [](TJGdata& jg) {
         // The held line uses up z1 when it is read. z2 then goes to the dimension and to its text
         // alike, as both are made from the one cs line.
         EXPECT_EQ(jg.EntDim[0].lin.att.Attr, 1);
         EXPECT_EQ(jg.EntDim[0].lin.att.Col, 7);
         EXPECT_EQ(jg.EntDim[0].lin.CrvNo, 0);
         EXPECT_EQ(jg.EntDim[0].att.Attr, 2);
         EXPECT_EQ(jg.EntDim[0].txt.att.Attr, 2);
       }},
  };
  for (const DimCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    Read(jg, c.lines);
    EXPECT_EQ(jg.EntDimN, c.dims);
    EXPECT_EQ(jg.EntTextN, c.texts);
    EXPECT_EQ(jg.EntLineN, c.lines_);
    if (c.check) c.check(jg);
  }
}

TEST(EntityLinesTest, CurveNumbersFromPl) {
  TJGdata jg;
  Read(jg, {"pl", "0 0 1 0", "z1", "1 0 1 1", "hhp3", "1 1 0 1", "#", "5 5 6 6", "pl", "0 0 2 2"});
  ASSERT_EQ(jg.EntLineN, 5);
  // z1 and hhp3 leave the curve open, # ends it and so gives 0, and the second pl takes the next
  // number, 2, instead of using 1 again.
  const int expected[] = {1, 1, 1, 0, 2};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(jg.EntLine[static_cast<size_t>(k)].CrvNo, expected[k]);
  EXPECT_EQ(jg.EntLine[1].att.Attr, 1);
  EXPECT_EQ(jg.EntLine[2].att.IPNo, 3);
}

// A comment between the lines of a curve or a dimension, or after z1 and hhp, changes nothing:
// the curve and the dimension stay open, and the bit and number go to the entity after it.
TEST(EntityLinesTest, CommentLinesChangeNothing) {
  TJGdata jg;
  Read(jg, {"pl", "0 0 1 0", "h#scale 2 0 0", "1 0 1 1", "z1", "hhp4", "h#a b c", "1 1 0 1", "#",
            "msg", "0 0 100 0", "h#dimension 1 2 3", "cs 50 5 10 0 \"100"});
  ASSERT_EQ(jg.EntLineN, 3);
  // Three lines and one dimension; the line held for the dimension has no entry of its own.
  EXPECT_EQ(jg.EntN, 4);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(jg.EntLine[static_cast<size_t>(k)].CrvNo, 1);
  EXPECT_EQ(jg.EntLine[2].att.Attr, 1);
  EXPECT_EQ(jg.EntLine[2].att.IPNo, 4);
  ASSERT_EQ(jg.EntDimN, 1);
  // "h#dimension 1 2 3" has four words. Read as a line it would replace the held one and make x2
  // 2.
  EXPECT_EQ(jg.EntDim[0].lin.x2, 100.0);
}

// pl, a line, then each key that closes the curve, then a line outside it.
TEST(EntityLinesTest, EveryClosingKeyEndsTheCurve) {
  const char* closers[] = {"lg1",
                           "ly1",
                           "lc2",
                           "lt2",
                           "lw1",
                           "cn$F",
                           "cn2",
                           "cc3",
                           "pn2",
                           "msg",
                           "#",
                           "ci 0 0 1",
                           "ci 0 0 1 0 90 1 0",
                           "ch 0 0 1 0 \"a",
                           "pt 1 1",
                           "pt 1 1 1 0 1",
                           "BL 0 0 b",
                           "sl 0 0 1 1",
                           "sl 0 0 1 0 1 1",
                           "sl 0 0 1 0 1 1 0 1",
                           "sc 1 2 3 4 5 6 7 8",
                           "se 1 2 3 4 5 6 7 8",
                           "so 1 2 3 4 5 6 7 8",
                           "sg 1 2 3 4 5 6 7 8"};
  for (const char* closer : closers) {
    SCOPED_TRACE(closer);
    TJGdata jg;
    // "2 2 3 3" tests the closer directly. When the closer is msg, that line is held for the
    // dimension instead of stored, so the second msg and the # follow to close the dimension and
    // let "4 4 5 5" through as a plain line.
    Read(jg, {"pl", "0 0 1 1", closer, "2 2 3 3", "msg", "#", "4 4 5 5"});
    ASSERT_GE(jg.EntLineN, 2);
    EXPECT_EQ(jg.EntLine[0].CrvNo, 1);
    EXPECT_EQ(jg.EntLine[static_cast<size_t>(jg.EntLineN - 1)].CrvNo, 0);
    // With msg as the closer only two lines are stored, and EntLine[1] is then the last one,
    // checked above. For the others it is the line straight after the closer.
    if (std::string(closer) != "msg") {
      ASSERT_EQ(jg.EntLineN, 3);
      EXPECT_EQ(jg.EntLine[1].CrvNo, 0);
    }
  }
  // These lines store nothing and leave the curve open. lgnX and lynX begin like the closing keys
  // lg1 and ly1, so the prefix alone does not end a curve.
  for (const char* keeper : {"z1", "hhp3", "hk 5", "lgnX", "lynX", "hp1 2 3", "bz", "unknown"}) {
    SCOPED_TRACE(keeper);
    TJGdata jg;
    Read(jg, {"pl", "0 0 1 1", keeper, "2 2 3 3"});
    ASSERT_EQ(jg.EntLineN, 2);
    EXPECT_EQ(jg.EntLine[1].CrvNo, 1);
  }
}

TEST(EntityLinesTest, ListsGrowInBlocksOfAThousand) {
  TJGdata jg;
  // A thousand lines fill the first block exactly, so neither list has grown yet; the next line
  // needs a second block.
  for (int k = 0; k < 1000; ++k) A::ReadTempLine(jg, u"0 0 1 1");
  EXPECT_EQ(jg.EntLine.size(), 1000u);
  EXPECT_EQ(jg.EntNo.size(), 1000u);
  A::ReadTempLine(jg, u"0 0 1 1");
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(jg.EntNo.size(), 2000u);
  EXPECT_EQ(jg.EntLineN, 1001);
}

// 2,500 entities of each kind, interleaved, through a real file: counts, list lengths and the
// order list agree.
TEST(EntityLinesTest, GeneratedFileOfEveryKind) {
  // The rows must stay in the order of the kind codes, because the check of the order list below
  // works out the kind from the position. The dimension row has three lines but makes one entity.
  const std::vector<std::vector<std::string>> kinds = {
      {"1 2 3 4"},
      {"ci 0 0 5"},
      {"ci 0 0 5 0 90 1 0"},
      {"ch 0 0 1 0 \"text"},
      {"pt 1 2"},
      {"pt 1 2 1 0 3"},
      {"msg", "0 0 9 9", "cs 0 0 1 0 \"9"},
      {"BL 1 2 b"},
      {"sl 0 0 1 1"},
      {"sl 0 0 1 0 1 1"},
      {"sl 0 0 1 0 1 1 0 1"},
      {"sc 1 2 3 4 5 6 7 8"},
      {"se 1 2 3 4 5 6 7 8"},
      {"so 1 2 3 4 5 6 7 8"},
      {"sg 1 2 3 4 5 6 7 8"},
  };
  // Not a multiple of 1000, so the last block is partly used: 2500 records need three blocks, a
  // length of 3000, and the 37500 order entries need 38 blocks, a length of 38000.
  constexpr int kEach = 2500;
  std::vector<std::string> lines = {"hk 0", "lg1", "ly2", "lc3"};
  for (int k = 0; k < kEach; ++k) {
    for (const auto& entity : kinds) lines.insert(lines.end(), entity.begin(), entity.end());
  }
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("JWC_TEMP.TXT"), testing_support::CrLf(lines));
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(dir.u16file("JWC_TEMP.TXT")));

  const Counts counts = CountsOf(jg);
  // In the order of the kind codes, so that lengths[yn - 1] belongs to the same kind as
  // CountOfKind(counts, yn).
  const size_t lengths[] = {jg.EntLine.size(), jg.EntCirc.size(), jg.EntArc.size(),
                            jg.EntText.size(), jg.EntPnt.size(),  jg.EntMark.size(),
                            jg.EntDim.size(),  jg.EntBlk.size(),  jg.EntSld2.size(),
                            jg.EntSld3.size(), jg.EntSld4.size(), jg.EntSldC.size(),
                            jg.EntSldE.size(), jg.EntSldO.size(), jg.EntSldG.size()};
  for (int yn = 1; yn <= 15; ++yn) {
    EXPECT_EQ(CountOfKind(counts, yn), kEach) << "kind " << yn;
    EXPECT_EQ(lengths[yn - 1], 3000u) << "kind " << yn;
  }
  ASSERT_EQ(jg.EntN, 15 * kEach);
  EXPECT_EQ(jg.EntNo.size(), 38000u);
  for (int i = 0; i < jg.EntN; ++i) {
    const TJwwEntNo& e = jg.EntNo[static_cast<size_t>(i)];
    // Each round of the file adds one entity of each kind. Entry 37, for example, is 37 % 15 + 1 =
    // kind 8 and 37 / 15 = index 2, the third block reference.
    ASSERT_EQ(e.yn, i % 15 + 1) << "entry " << i;
    ASSERT_EQ(e.no, i / 15) << "entry " << i;
  }
  // The last records still carry lg1 and ly2 from the top of the file, so the settings last
  // through all the entities and the list growth.
  EXPECT_EQ(jg.EntLine[kEach - 1].att.LGrp, 1);
  EXPECT_EQ(jg.EntSldG[kEach - 1].att.Lay, 2);
  EXPECT_EQ(jg.EntDim[kEach - 1].lin.x2, 9.0);
}

}  // namespace
