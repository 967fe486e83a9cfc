// Tests of writing the stored entities back: the lines each kind produces with and without
// overrides, the curve groups of S_EntAllp, the Escape key, and order-list entries that name
// nothing.
#include <cctype>
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/System.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::OutputLines;

// Stores `record` as the next entity of kind `yn`, exactly as given (no working attributes).
template <class T>
void Store(TJGdata& jg, int yn, int& count, std::vector<T>& list, const T& record) {
  // The order list receives the kind together with the index the record is about to occupy, so
  // this call has to come before count is raised. For the first line stored, count is 0: the entry
  // names index 0, the record goes there and count becomes 1.
  TJGdataTestAccess::AddEntNo(jg, yn, count);
  // The list is cut or grown to exactly count + 1 elements, so the index used next is valid even
  // while the list is still empty, and nothing is left behind the new record.
  list.resize(static_cast<size_t>(count) + 1);
  list[static_cast<size_t>(count)] = record;
  ++count;
}

// Layer group 1, layer 2, colour 3, line type 4, width 5, mark z2.
TJwwEntAttr Att(int col = 3) { return TJwwEntAttr{0, 1, 2, col, 4, 5, 2}; }

// Curve number 0 means the line belongs to no group, so S_EntAllp writes it in its stored place.
// The positive numbers used in these tests make it hold the line back for a block between pl and
// #. S_EntAll pays no attention to the number.
TJwwEntLine Line(double x1, double y1, double x2, double y2, int crvNo = 0, int col = 3) {
  TJwwEntLine r;
  r.att = Att(col);
  r.CrvNo = crvNo;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  return r;
}

// With cn = 0 the text carries its own size, and mw, mh, md and the colour come out as "cn0 2.5 3
// 0.5 6". With cn = 3 the same four values are stored but the line is just "cn3", so the kind
// alone decides whether they show.
TJwwEntText Text(int cn) {
  TJwwEntText t;
  t.att = Att(6);  // the text colour
  t.no = 0;
  t.cc = 4;
  t.cn = cn;
  t.mw = 2.5;
  t.mh = 3;
  t.md = 0.5;
  t.x1 = 1;
  t.y1 = 2;
  t.x2 = 10;
  t.y2 = 0;
  t.fo = u"Arial";
  t.st = u"a b";
  return t;
}

void StoreLine(TJGdata& jg) { Store(jg, 1, jg.EntLineN, jg.EntLine, Line(1, 2, 3, 4)); }
void StoreCircle(TJGdata& jg) {
  Store(jg, 2, jg.EntCircN, jg.EntCirc, TJwwEntCircle{Att(), 1, 2, 3});
}
void StoreArc(TJGdata& jg) {
  Store(jg, 3, jg.EntArcN, jg.EntArc, TJwwEntArc{Att(), 1, 2, 3, 0, 90, 1, 0});
}
void StoreText(TJGdata& jg, int cn) { Store(jg, 4, jg.EntTextN, jg.EntText, Text(cn)); }
void StorePoint(TJGdata& jg) { Store(jg, 5, jg.EntPntN, jg.EntPnt, TJwwEntPnt{Att(), 1, 2}); }
void StoreMark(TJGdata& jg) {
  Store(jg, 6, jg.EntMarkN, jg.EntMark, TJwwEntMark{Att(), 1, 2, 2, 45, 3});
}
void StoreDim(TJGdata& jg) {
  TJwwEntDim d;
  // The dimension and its line hold conflicting attributes so that the output shows which one was
  // read. Layer group 1, layer 2 and mark z2 must come from here, while the sevens for group and
  // layer in lin.att must not appear. Colour 7 and type 8 must come from the line, in place of the
  // nines here.
  d.att = TJwwEntAttr{0, 1, 2, 9, 9, 9, 2};  // colour, type and width come from lin.att
  d.lin = Line(0, 0, 100, 0);
  d.lin.att = TJwwEntAttr{0, 7, 7, 7, 8, 9, 0};
  d.txt = Text(0);
  d.txt.no = 2;
  d.txt.x1 = 0;
  d.txt.y1 = 5;
  d.txt.st = u"100";
  Store(jg, 7, jg.EntDimN, jg.EntDim, d);
}
void StoreBlock(TJGdata& jg) {
  Store(jg, 8, jg.EntBlkN, jg.EntBlk, TJwwEntBlk{Att(), 1, 2, u"door"});
}
void StoreSolid2(TJGdata& jg, int col = 3) {
  // The 255 after the attributes is the solid's own colour value. It is written only when the
  // colour number is 10, as "lc10 255"; under colour 3 the line is plain "lc3" and 255 does not
  // appear. The remaining four numbers are the coordinates of "sl 0 0 5 5".
  Store(jg, 9, jg.EntSld2N, jg.EntSld2, TJwwEntSld2{Att(col), 255, 0, 0, 5, 5});
}
void StoreSolid3(TJGdata& jg, int col = 3) {
  Store(jg, 10, jg.EntSld3N, jg.EntSld3, TJwwEntSld3{Att(col), 255, 0, 0, 1, 0, 1, 1});
}
void StoreSolid4(TJGdata& jg) {
  Store(jg, 11, jg.EntSld4N, jg.EntSld4, TJwwEntSld4{Att(), 255, 0, 0, 1, 0, 1, 1, 0, 1});
}
void StoreSolidC(TJGdata& jg) {
  Store(jg, 12, jg.EntSldCN, jg.EntSldC, TJwwEntSldC{Att(), 255, 0, 0, 5, 1, 0, 0, 360, 5});
}
void StoreSolidE(TJGdata& jg) {
  // Kind 13 shares its record type with kind 12, so the kind number in the order list, not the
  // type, decides between se and sc. The two also differ in width: se is preceded by an lw line
  // and sc is not.
  Store(jg, 13, jg.EntSldEN, jg.EntSldE, TJwwEntSldC{Att(), 255, 0, 0, 5, 1, 0, 0, 360, 100});
}
void StoreSolidO(TJGdata& jg) {
  Store(jg, 14, jg.EntSldON, jg.EntSldO, TJwwEntSldD{Att(), 255, 0, 0, 5, 1, 0, 0, 360, 4});
}
void StoreSolidG(TJGdata& jg) {
  Store(jg, 15, jg.EntSldGN, jg.EntSldG, TJwwEntSldD{Att(), 255, 0, 0, 5, 1, 0, 0, 360, 4});
}
// Only the order list gets an entry and no record is stored, because these kinds have no list to
// put one in. The emitters must pass over the entry without writing anything for it.
void StoreUnknown(TJGdata& jg, int yn) { TJGdataTestAccess::AddEntNo(jg, yn, 0); }


// Lines are written with widths, and every attribute line is due after S_Init.
TJGdata& Prepare(TJGdata& jg) {
  // Without this flag the lw lines expected throughout the table would be missing. The object is
  // returned so that the emitting call can be chained directly after the preparation.
  jg.WidF = true;
  jg.S_Init();
  return jg;
}

// -1 is the value that leaves a stored attribute as it is, so a case names only the overrides it
// is about. In order they are layer group, layer, colour, line type, width, text colour, base
// point and the colour value a solid takes when a3 is 10.
struct Overrides {
  int a1 = -1, a2 = -1, a3 = -1, a4 = -1, a5 = -1, a6 = -1, a7 = -1, a8 = -1;
};

struct EmitterCase {
  const char* name;
  // A std::function lets the table hold both the plain Store functions and the lambdas that fix an
  // extra argument, such as the character kind of a text. It is called on a new TJGdata, so a case
  // always starts from empty lists.
  std::function<void(TJGdata&)> store;
  Overrides o;
  Lines expected;  // before the closing lg0, ly0
};

// Test reports name a case by its label, not by the bytes of its record.
void PrintTo(const EmitterCase& c, std::ostream* os) { *os << c.name; }

// This has to stay above kEmitterCases. Both are filled at run time in order of declaration, and
// the table copies these lines while it is being built; placed below, it would be read before it
// was constructed.
const Lines kLineAttrs = {"lg1", "ly2", "lc3", "lt4", "lw5"};

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Attribute lines come in a fixed order: layer group, layer, colour, type, width or the text
// settings, then the z mark and the shape. Kinds that do not use an attribute leave its line out.
// For a solid with a3 = 10, a8 is printed in decimal, so 0x123456 appears as "lc10 1193046"; with
// a3 = 6 the line is plain "lc6", even for a solid stored under colour 10.
const EmitterCase kEmitterCases[] = {
    // Every kind with its stored attributes.
    {"line", StoreLine, {}, Join({kLineAttrs, {"z2", "1 2 3 4"}})},
    {"circle", StoreCircle, {}, Join({kLineAttrs, {"z2", "ci 1 2 3"}})},
    {"arc", StoreArc, {}, Join({kLineAttrs, {"z2", "ci 1 2 3 0 90 1 0"}})},
    {"free-size text",
     [](TJGdata& jg) { StoreText(jg, 0); },
     {},
     {"lg1", "ly2", "cn0 2.5 3 0.5 6", "cc4", "cn\"$Arial", "z2", "ch 1 2 10 0 \"a b"}},
    {"text of kind 3",
     [](TJGdata& jg) { StoreText(jg, 3); },
     {},
     {"lg1", "ly2", "cn3", "cc4", "cn\"$Arial", "z2", "ch 1 2 10 0 \"a b"}},
    {"point", StorePoint, {}, {"lg1", "ly2", "pn3", "lw5", "z2", "pt 1 2"}},
    {"mark", StoreMark, {}, {"lg1", "ly2", "pn3", "lw5", "z2", "pt 1 2 2 45 3"}},
    {"dimension",
     StoreDim,
     {},
     {"lg1", "ly2", "lc7", "lt8", "lw9", "cn0 2.5 3 0.5 6", "cc4", "cn\"$Arial", "z2", "msg",
      "0 0 100 0", "cs 0 5 10 0 \"100"}},
    {"solid sl of two points",
     [](TJGdata& jg) { StoreSolid2(jg); },
     {},
     {"lg1", "ly2", "lc3", "lw5", "z2", "sl 0 0 5 5"}},
    {"solid sl of three points",
     [](TJGdata& jg) { StoreSolid3(jg); },
     {},
     {"lg1", "ly2", "lc3", "z2", "sl 0 0 1 0 1 1"}},
    {"solid sl of four points", StoreSolid4, {}, {"lg1", "ly2", "lc3", "z2", "sl 0 0 1 0 1 1 0 1"}},
    {"solid sc", StoreSolidC, {}, {"lg1", "ly2", "lc3", "z2", "sc 0 0 5 1 0 0 360 5"}},
    {"solid se", StoreSolidE, {}, {"lg1", "ly2", "lc3", "lw5", "z2", "se 0 0 5 1 0 0 360 100"}},
    {"solid so", StoreSolidO, {}, {"lg1", "ly2", "lc3", "z2", "so 0 0 5 1 0 0 360 4"}},
    {"solid sg", StoreSolidG, {}, {"lg1", "ly2", "lc3", "z2", "sg 0 0 5 1 0 0 360 4"}},
    {"block insertion", StoreBlock, {}, {}},
    {"kind 0", [](TJGdata& jg) { StoreUnknown(jg, 0); }, {}, {}},
    {"kind -1", [](TJGdata& jg) { StoreUnknown(jg, -1); }, {}, {}},
    {"kind 16", [](TJGdata& jg) { StoreUnknown(jg, 16); }, {}, {}},
    // A solid stored under colour 10 carries its own RGB colour.
    {"solid of colour 10",
     [](TJGdata& jg) { StoreSolid3(jg, 10); },
     {},
     {"lg1", "ly2", "lc10 255", "z2", "sl 0 0 1 0 1 1"}},

    // Layer group and layer overrides: 0..15 replace, anything else keeps the stored value.
    {"a1 a2 = 15",
     StoreLine,
     {.a1 = 15, .a2 = 15},
     {"lgF", "lyF", "lc3", "lt4", "lw5", "z2", "1 2 3 4"}},
    {"a1 = 16, a2 = -5 keep",
     StoreLine,
     {.a1 = 16, .a2 = -5},
     Join({kLineAttrs, {"z2", "1 2 3 4"}})},
    {"a1 = -1, a2 = 16 keep",
     StoreCircle,
     {.a1 = -1, .a2 = 16},
     Join({kLineAttrs, {"z2", "ci 1 2 3"}})},
    // Colour: S_Col for lines, S_PCol for points and marks, the solid rule for solids; any
    // value but -1 is passed on as it is.
    {"a3 on a line", StoreLine, {.a3 = 6}, {"lg1", "ly2", "lc6", "lt4", "lw5", "z2", "1 2 3 4"}},
    {"a3 out of range on an arc",
     StoreArc,
     {.a3 = -7},
     {"lg1", "ly2", "lc-7", "lt4", "lw5", "z2", "ci 1 2 3 0 90 1 0"}},
    {"a3 on a point", StorePoint, {.a3 = 6}, {"lg1", "ly2", "pn6", "lw5", "z2", "pt 1 2"}},
    {"a3 on a mark", StoreMark, {.a3 = 6}, {"lg1", "ly2", "pn6", "lw5", "z2", "pt 1 2 2 45 3"}},
    {"a3 on a solid", StoreSolidC, {.a3 = 6}, {"lg1", "ly2", "lc6", "z2", "sc 0 0 5 1 0 0 360 5"}},
    {"a3 on a solid of colour 10",
     [](TJGdata& jg) { StoreSolid2(jg, 10); },
     {.a3 = 6},
     {"lg1", "ly2", "lc6", "lw5", "z2", "sl 0 0 5 5"}},
    {"a3 = 10 paints a solid with a8",
     StoreSolidG,
     {.a3 = 10, .a8 = 0x123456},
     {"lg1", "ly2", "lc10 1193046", "z2", "sg 0 0 5 1 0 0 360 4"}},
    {"a3 = 10 on a line",
     StoreLine,
     {.a3 = 10, .a8 = 0x123456},
     {"lg1", "ly2", "lc10", "lt4", "lw5", "z2", "1 2 3 4"}},
    {"a3 = 10 on a point",
     StorePoint,
     {.a3 = 10, .a8 = 0x123456},
     {"lg1", "ly2", "pn10", "lw5", "z2", "pt 1 2"}},
    {"a3 = 10 on a dimension line",
     StoreDim,
     {.a3 = 10, .a8 = 5},
     {"lg1", "ly2", "lc10", "lt8", "lw9", "cn0 2.5 3 0.5 6", "cc4", "cn\"$Arial", "z2", "msg",
      "0 0 100 0", "cs 0 5 10 0 \"100"}},
    {"a8 alone is ignored",
     StoreSolidO,
     {.a8 = 99},
     {"lg1", "ly2", "lc3", "z2", "so 0 0 5 1 0 0 360 4"}},
    // Line type: lines, circles, arcs and dimension lines only.
    {"a4 on a circle",
     StoreCircle,
     {.a4 = 9},
     {"lg1", "ly2", "lc3", "lt9", "lw5", "z2", "ci 1 2 3"}},
    {"a4 on a point", StorePoint, {.a4 = 9}, {"lg1", "ly2", "pn3", "lw5", "z2", "pt 1 2"}},
    {"a4 on a dimension",
     StoreDim,
     {.a4 = 9},
     {"lg1", "ly2", "lc7", "lt9", "lw9", "cn0 2.5 3 0.5 6", "cc4", "cn\"$Arial", "z2", "msg",
      "0 0 100 0", "cs 0 5 10 0 \"100"}},
    // Width: also points, marks and the solids sl of two points and se.
    {"a5 on a line", StoreLine, {.a5 = 0}, {"lg1", "ly2", "lc3", "lt4", "lw0", "z2", "1 2 3 4"}},
    {"a5 out of range is cleared by the width line",
     StoreLine,
     {.a5 = 40000},
     {"lg1", "ly2", "lc3", "lt4", "lw0", "z2", "1 2 3 4"}},
    {"a5 on a mark", StoreMark, {.a5 = 7}, {"lg1", "ly2", "pn3", "lw7", "z2", "pt 1 2 2 45 3"}},
    {"a5 on a solid sl of two points",
     [](TJGdata& jg) { StoreSolid2(jg); },
     {.a5 = 7},
     {"lg1", "ly2", "lc3", "lw7", "z2", "sl 0 0 5 5"}},
    {"a5 on a solid se",
     StoreSolidE,
     {.a5 = 7},
     {"lg1", "ly2", "lc3", "lw7", "z2", "se 0 0 5 1 0 0 360 100"}},
    {"a5 on a solid sl of three points",
     [](TJGdata& jg) { StoreSolid3(jg); },
     {.a5 = 7},
     {"lg1", "ly2", "lc3", "z2", "sl 0 0 1 0 1 1"}},
    {"a3 a4 a5 leave a text alone",
     [](TJGdata& jg) { StoreText(jg, 3); },
     {.a3 = 6, .a4 = 9, .a5 = 7},
     {"lg1", "ly2", "cn3", "cc4", "cn\"$Arial", "z2", "ch 1 2 10 0 \"a b"}},
    // Text colour: character kind 0 with the text's own size and the colour a6.
    {"a6 on a text of kind 3",
     [](TJGdata& jg) { StoreText(jg, 3); },
     {.a6 = 4},
     {"lg1", "ly2", "cn0 2.5 3 0.5 4", "cc4", "cn\"$Arial", "z2", "ch 1 2 10 0 \"a b"}},
    {"a6 on a dimension text",
     StoreDim,
     {.a6 = 4},
     {"lg1", "ly2", "lc7", "lt8", "lw9", "cn0 2.5 3 0.5 4", "cc4", "cn\"$Arial", "z2", "msg",
      "0 0 100 0", "cs 0 5 10 0 \"100"}},
    // Base point.
    {"a7 on a text",
     [](TJGdata& jg) { StoreText(jg, 3); },
     {.a7 = 8},
     {"lg1", "ly2", "cn3", "cc8", "cn\"$Arial", "z2", "ch 1 2 10 0 \"a b"}},
    {"a7 out of range is cleared by the base-point line",
     [](TJGdata& jg) { StoreText(jg, 3); },
     {.a7 = 12},
     {"lg1", "ly2", "cn3", "cc0", "cn\"$Arial", "z2", "ch 1 2 10 0 \"a b"}},
    {"a6 a7 leave a line alone",
     StoreLine,
     {.a6 = 4, .a7 = 8},
     Join({kLineAttrs, {"z2", "1 2 3 4"}})},
};

class EmitterTest : public ::testing::TestWithParam<EmitterCase> {};

TEST_P(EmitterTest, WritesAttributesThenShape) {
  // No case stores a curve number other than 0, so both routines must give the same lines. Each
  // pass builds its own TJGdata, because attributes remembered from the first pass could otherwise
  // suppress lines in the second.
  for (bool withCurves : {false, true}) {
    TJGdata jg;
    GetParam().store(jg);
    Prepare(jg);
    const Overrides& o = GetParam().o;
    if (withCurves) {
      jg.S_EntAllp(o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7, o.a8);
    } else {
      jg.S_EntAll(o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7, o.a8);
    }
    Lines expected = GetParam().expected;
    // The closing lines of the current layer group and layer 0, where they change something.
    // Every case writes layer group 1 or F (or nothing), so both closing lines are due.
    expected.push_back("lg0");
    expected.push_back("ly0");
    EXPECT_EQ(OutputLines(jg), expected) << (withCurves ? "S_EntAllp" : "S_EntAll");
  }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, EmitterTest, ::testing::ValuesIn(kEmitterCases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique. "a1 = 16, a2 = -5 keep" becomes
                             // "a1___16__a2____5_keep", so two labels that differ only in
                             // punctuation would collide. The cast is needed because isalnum is
                             // undefined for negative char values.
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

TEST(ReemissionTest, LayerOverrideZeroNeedsNoClosingLines) {
  TJGdata jg;
  StoreLine(jg);
  // Zero is a real override here, not "keep": it replaces group 1 and layer 2. The lines written
  // before the shape already match the current group and layer, both 0, so nothing is left to
  // restore at the end.
  Prepare(jg).S_EntAll(0, 0, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(OutputLines(jg), (Lines{"lg0", "ly0", "lc3", "lt4", "lw5", "z2", "1 2 3 4"}));
}

TEST(ReemissionTest, DegenerateShapesKeepTheirAttributeLines) {
  TJGdata jg;
  // A line whose ends coincide and a circle of radius 0 produce no shape line, but their
  // attributes are still sent and remembered. That is why the circle adds just "lc5" and its z2:
  // group, layer, type and width already stand from the line.
  Store(jg, 1, jg.EntLineN, jg.EntLine, Line(1, 1, 1, 1));
  Store(jg, 2, jg.EntCircN, jg.EntCirc, TJwwEntCircle{Att(5), 0, 0, 0});
  Prepare(jg).S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(OutputLines(jg),
            (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "z2", "lc5", "z2", "lg0", "ly0"}));
}

TEST(ReemissionTest, UnchangedAttributesAreNotRepeated) {
  TJGdata jg;
  StoreCircle(jg);
  StoreLine(jg);
  // The flag puts a single "bz" ahead of all attribute lines. The z mark is the exception to the
  // rule tested here: it is repeated before each shape even when its value has not changed.
  jg.Zusun = true;
  Prepare(jg).S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(OutputLines(jg), (Lines{"bz", "lg1", "ly2", "lc3", "lt4", "lw5", "z2", "ci 1 2 3", "z2",
                               "1 2 3 4", "lg0", "ly0"}));
}

TEST(ReemissionTest, EmptyDrawingWritesOnlyWhatChanges) {
  struct Case {
    bool zusun;
    bool layerAlreadyWritten;
    Lines expected;
  };
  const Case cases[] = {
      {false, false, {"lg3", "ly4"}},
      {true, false, {"bz", "lg3", "ly4"}},
      {true, true, {"bz"}},
      {false, true, {}},
  };
  for (const Case& c : cases) {
    for (bool withCurves : {false, true}) {
      TJGdata jg;
      jg.Zusun = c.zusun;
      // The closing lines return to these current values, whatever they are. Using 3 and 4 instead
      // of the defaults shows that the numbers are taken from the state and are not fixed zeros.
      jg.CurLGrp = 3;
      jg.CurLay = 4;
      jg.S_Init();
      if (c.layerAlreadyWritten) {
        jg.S_LGrp(3);
        jg.S_Lay(4);
        // This drops the two lines just produced but not the memory of having written them. The
        // emitters therefore find group 3 and layer 4 already in force and write no closing lines,
        // leaving at most "bz".
        jg.StopJwwGaibu();
      }
      if (withCurves) {
        jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
      } else {
        jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
      }
      EXPECT_EQ(OutputLines(jg), c.expected) << c.zusun << c.layerAlreadyWritten << withCurves;
    }
  }
}

TEST(ReemissionTest, OrderEntriesThatNameNoEntityAreSkipped) {
  TJGdata jg;
  StoreLine(jg);
  TJGdataTestAccess::AddEntNo(jg, 1, 5);   // past the count
  TJGdataTestAccess::AddEntNo(jg, 2, -1);  // negative
  TJGdataTestAccess::AddEntNo(jg, 3, 0);   // a kind whose list is empty
  Store(jg, 1, jg.EntLineN, jg.EntLine, Line(0, 0, 1, 0, 1));
  TJGdataTestAccess::AddEntNo(jg, 1, 7);
  for (bool withCurves : {false, true}) {
    Prepare(jg);
    // The second round runs on the same object, so the first round's output has to go. Clearing it
    // does not undo the S_Init in Prepare: the full set of attribute lines is expected again in
    // both rounds.
    jg.StopJwwGaibu();
    if (withCurves) {
      jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
      EXPECT_EQ(OutputLines(jg), (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "z2", "1 2 3 4", "pl", "z2",
                                   "0 0 1 0", "#", "lg0", "ly0"}));
    } else {
      jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
      EXPECT_EQ(OutputLines(jg), (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "z2", "1 2 3 4", "z2",
                                   "0 0 1 0", "lg0", "ly0"}));
    }
  }
  // A count beyond the order list's own length reads no further than the list.
  jg.EntN = static_cast<int>(jg.EntNo.size()) + 50;
  jg.StopJwwGaibu();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_GT(jg.t_MemN, 0);
}

TEST(ReemissionTest, ListsAreLeftAsTheyWere) {
  TJGdata jg;
  StoreLine(jg);
  Store(jg, 1, jg.EntLineN, jg.EntLine, Line(0, 0, 1, 0, 1));
  StoreText(jg, 0);
  const int entN = jg.EntN;
  const size_t lineLength = jg.EntLine.size();
  // Overrides shape the output and must never be written back into the records. The values differ
  // from the stored ones where it matters, and grouping the second line must not consume its curve
  // number, or a later call would write something else.
  Prepare(jg).S_EntAllp(0, 0, 6, 7, 8, 9, 1, 1);
  jg.S_EntAll(0, 0, 6, 7, 8, 9, 1, 1);
  EXPECT_EQ(jg.EntN, entN);
  EXPECT_EQ(jg.EntLineN, 2);
  EXPECT_EQ(jg.EntLine.size(), lineLength);
  EXPECT_EQ(jg.EntLine[1].CrvNo, 1);
  EXPECT_EQ(jg.EntText[0].cn, 0);
}

// ---- Curve groups ----

class CurveGroupTest : public ::testing::Test {
 protected:
  void SetUp() override { jg.WidF = true; }

  void AddLine(int crvNo, double x) {
    // Each line is vertical, one unit long and placed at its own x, so its output identifies it: x
    // = 2 gives "2 0 2 1". AddCircle uses the radius in the same way.
    Store(jg, 1, jg.EntLineN, jg.EntLine, Line(x, 0, x, 1, crvNo));
  }
  void AddCircle(double r) { Store(jg, 2, jg.EntCircN, jg.EntCirc, TJwwEntCircle{Att(), 0, 0, r}); }

  // Output after the first entity's attribute lines and before the closing lines.
  Lines Body(bool withCurves) {
    // Starting from S_Init and an emptied output lets one test call Body twice, once for each
    // routine, on the same stored entities.
    jg.S_Init();
    jg.StopJwwGaibu();
    if (withCurves) {
      jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    Lines all = OutputLines(jg);
    Lines body;
    for (const std::string& s : all) {
      // rfind with position 0 looks only at the start of the string, so this drops lg, ly, lc, lt
      // and lw while "pl" stays. A test about attributes inside a group has to read OutputLines
      // directly instead.
      if (s.rfind("l", 0) != 0 && s != "z2") body.push_back(s);  // keep shapes, pl and #
    }
    return body;
  }

  TJGdata jg;
};

TEST_F(CurveGroupTest, GroupIsWrittenAfterEverythingElseAcrossWhatLiesBetween) {
  AddCircle(1);   // 0
  AddCircle(2);   // 1
  AddLine(3, 2);  // 2
  AddLine(0, 3);  // 3
  AddCircle(4);   // 4
  AddCircle(5);   // 5
  AddCircle(6);   // 6
  AddLine(3, 7);  // 7
  // Entities 2 and 7 carry curve number 3 and are held back. Entity 3 has number 0 and is written
  // between the circles, at its stored position, and the group follows after the last circle with
  // its two lines in stored order.
  EXPECT_EQ(Body(true), (Lines{"ci 0 0 1", "ci 0 0 2", "3 0 3 1", "ci 0 0 4", "ci 0 0 5",
                               "ci 0 0 6", "pl", "2 0 2 1", "7 0 7 1", "#"}));
  EXPECT_EQ(Body(false), (Lines{"ci 0 0 1", "ci 0 0 2", "2 0 2 1", "3 0 3 1", "ci 0 0 4",
                                "ci 0 0 5", "ci 0 0 6", "7 0 7 1"}));
}

TEST_F(CurveGroupTest, GroupsComeInIncreasingCurveNumberAndMissingNumbersWriteNothing) {
  AddLine(3, 1);
  AddLine(1, 2);
  AddLine(3, 3);
  AddLine(1, 4);
  AddLine(1, 5);
  AddLine(3, 6);
  // Number 1 comes first although a line of number 3 was stored before it. Within each group the
  // stored order stays, giving 2, 4, 5 and then 1, 3, 6, and the unused number 2 leaves no empty
  // pl and # pair.
  EXPECT_EQ(Body(true), (Lines{"pl", "2 0 2 1", "4 0 4 1", "5 0 5 1", "#", "pl", "1 0 1 1",
                               "3 0 3 1", "6 0 6 1", "#"}));
}

TEST_F(CurveGroupTest, GroupOfOneLineIsStillAPolyline) {
  AddLine(0, 1);
  AddLine(2, 2);
  AddLine(0, 3);
  EXPECT_EQ(Body(true), (Lines{"1 0 1 1", "3 0 3 1", "pl", "2 0 2 1", "#"}));
}

TEST_F(CurveGroupTest, ChangedAttributesAreWrittenInsideThePolyline) {
  Store(jg, 1, jg.EntLineN, jg.EntLine, Line(0, 0, 1, 0, 1, 3));
  Store(jg, 1, jg.EntLineN, jg.EntLine, Line(1, 0, 1, 1, 1, 5));
  jg.S_Init();
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  // The first line's changed attributes go out before pl opens, while its z2 comes after it. The
  // colour change to 5 falls between two lines of the group and must not close and reopen the
  // polyline.
  EXPECT_EQ(OutputLines(jg), (Lines{"lg1", "ly2", "lc3", "lt4", "lw5", "pl", "z2", "0 0 1 0", "lc5",
                               "z2", "1 0 1 1", "#", "lg0", "ly0"}));
}

TEST_F(CurveGroupTest, ManyGroupsKeepTheirOrder) {
  // 300 groups of two lines each, the groups' second lines after all first lines.
  for (int g = 1; g <= 300; ++g) AddLine(g, g);
  // Group g has its lines at positions g - 1 and 299 + g, always 300 apart. An ordering by curve
  // number that did not keep the stored order of equal numbers could put the negative x first.
  for (int g = 1; g <= 300; ++g) AddLine(g, -g);
  Lines expected;
  for (int g = 1; g <= 300; ++g) {
    const std::string x = std::to_string(g);
    expected.insert(expected.end(), {"pl", x + " 0 " + x + " 1", "-" + x + " 0 -" + x + " 1", "#"});
  }
  EXPECT_EQ(Body(true), expected);
}

// ---- The Escape key ----

class EscapeTest : public ::testing::Test {
 protected:
  // The key is down at the call numbers in `down` (1-based); every call is counted.
  void HoldAt(std::vector<int> down) {
    // The list is captured by value because the hook is called long after HoldAt has returned. The
    // count goes up before the comparison, so the first poll is number 1, and an empty list only
    // counts. HoldAt does not reset calls; a test that measures twice does that itself.
    platform::SetEscapeKeyHook([this, down] {
      ++calls;
      for (int d : down) {
        if (d == calls) return true;
      }
      return false;
    });
  }
  // The hook points into this fixture, which is destroyed after the test. Left installed, it would
  // be called on a dead object by whichever test next polls the key.
  void TearDown() override { platform::SetEscapeKeyHook({}); }

  void AddCircles(int n) {
    for (int i = 0; i < n; ++i) {
      // Radii start at 1, since a circle of radius 0 would write no shape line.
      Store(jg, 2, jg.EntCircN, jg.EntCirc, TJwwEntCircle{Att(), 0, 0, 1.0 + i});
    }
  }
  void AddCurveLine(int crvNo) { Store(jg, 1, jg.EntLineN, jg.EntLine, Line(0, 0, 1, 1, crvNo)); }

  TJGdata jg;
  int calls = 0;
};

TEST_F(EscapeTest, PolledEveryHundredEntitiesAndOncePerCurveNumberInUse) {
  AddCircles(250);
  AddCurveLine(2);
  AddCurveLine(5);
  AddCurveLine(2);
  HoldAt({});
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(calls, 3);  // positions 0, 100, 200
  // The counter runs on across calls, so it has to be cleared for the second measurement to stand
  // alone.
  calls = 0;
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  // And curve numbers 2 and 5, once each: a number that no line carries writes nothing, and is
  // not visited.
  EXPECT_EQ(calls, 3 + 2);
}

// Curve numbers far apart, up to the largest: each group once, in increasing order, without a
// step through the numbers between (about two thousand million of them).
TEST_F(EscapeTest, LargeCurveNumbersAreVisitedOnlyWhereLinesCarryThem) {
  // The numbers are stored from largest to smallest, so the output has to reverse them. INT_MAX
  // itself is included because a counter stepping one past it would overflow.
  Store(jg, 1, jg.EntLineN, jg.EntLine, Line(1, 0, 1, 1, INT_MAX));
  Store(jg, 1, jg.EntLineN, jg.EntLine, Line(2, 0, 2, 1, INT_MAX - 1));
  Store(jg, 1, jg.EntLineN, jg.EntLine, Line(3, 0, 3, 1, 1));
  HoldAt({});
  jg.S_Init();
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  // Three entities need one poll, at position 0, and the three different curve numbers add one
  // each.
  EXPECT_EQ(calls, 1 + 3);
  Lines shapes;
  for (const std::string& s : OutputLines(jg)) {
    if (s.rfind("l", 0) != 0 && s != "z2") shapes.push_back(s);
  }
  EXPECT_EQ(shapes, (Lines{"pl", "3 0 3 1", "#", "pl", "2 0 2 1", "#", "pl", "1 0 1 1", "#"}));
}

TEST_F(EscapeTest, HeldAtTheFirstCheckEmptiesTheListBeforeAnyEntity) {
  for (bool withCurves : {false, true}) {
    TJGdata fresh;
    Store(fresh, 2, fresh.EntCircN, fresh.EntCirc, TJwwEntCircle{Att(), 0, 0, 1});
    fresh.Zusun = true;
    fresh.S_Init();
    // A line queued before the call shows that Escape empties the whole output, not just what the
    // call itself added. The "bz" that the flag would ask for must be missing as well.
    fresh.SendMem(u"h#earlier line");
    calls = 0;
    HoldAt({1});
    if (withCurves) {
      fresh.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      fresh.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    // One poll is enough to stop: S_EntAllp must not go on to its second pass and ask again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(OutputLines(fresh), (Lines{"lg0", "ly0"})) << withCurves;
  }
}

TEST_F(EscapeTest, HeldAtALaterCheckThrowsAwayWhatWasWritten) {
  AddCircles(150);
  jg.S_Init();
  // With 150 circles the polls fall at positions 0 and 100, so the second one comes after a
  // hundred circles have been written, all of which must vanish.
  HoldAt({2});
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(calls, 2);
  // The circles left layer group 1, layer 2 as the last written ones.
  EXPECT_EQ(OutputLines(jg), (Lines{"lg0", "ly0"}));
}

TEST_F(EscapeTest, HeldDuringTheSecondPassThrowsAwayTheGroupsWritten) {
  AddCircles(3);
  AddCurveLine(1);
  AddCurveLine(2);
  AddCurveLine(3);
  jg.S_Init();
  // These put "lg0" and "ly0" into the output beforehand. They are thrown away with the rest, and
  // because the circles then moved to group 1 and layer 2, the closing lines are due again and
  // appear exactly once.
  jg.S_LGrp(0);
  jg.S_Lay(0);
  HoldAt({3});  // first pass, curve 1, then down at curve 2
  jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(OutputLines(jg), (Lines{"lg0", "ly0"}));
  // The size of t_Mem is the room set aside, not the number of lines in use, which is t_MemN. Here
  // two lines occupy a block of 1000.
  EXPECT_EQ(jg.t_Mem.size(), 1000u);  // released, then one block for the closing lines
}

TEST(StopJwwGaibuTest, ReleasesTheOutputLines) {
  TJGdata jg;
  jg.S_Init();
  jg.SendMem(u"hr");
  jg.StopJwwGaibu();
  EXPECT_EQ(jg.t_MemN, 0);
  EXPECT_TRUE(jg.t_Mem.empty());
  // Clearing a vector normally keeps its storage, so a capacity of 0 shows that the memory was
  // really given back. The separate count t_MemN must go to 0 with it, or a reader would index
  // into an empty list.
  EXPECT_EQ(jg.t_Mem.capacity(), 0u);
}

}  // namespace
