// TJGdata's operations through the C interface give what the library gives: each S_ and A_
// operation, the re-emissions, the write-back, the tables and the geometry, on the sample
// drawing, compared line for line and field for field with the same calls made in C++.
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "capi/jwwgaibu.h"
#include "exchange/EntViews.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "exchange/WriteBack.h"
#include "platform/Encoding.h"
#include "tests/support/CApiFields.h"

namespace {

using testing_support::Numbers;
using testing_support::Utf8;

// Runs the same work twice, through the jwg_ functions on a handle and through the C++ library on
// a TJGdata, and requires equal results. In the table-driven part a Case holds both versions as
// lambdas; one test body loads the sample drawing into both, runs them and compares the output
// lines. The fixture tests load that drawing the same way but compare state, tables and geometry
// field by field. The last two tests use small inputs of their own. When a case changes, both of
// its lambdas have to change together.
const std::string kDrawing = M726_SOURCE_DIR "/examples/mirror/JWC_TEMP.TXT";

// Opens and closes with its scope. It is also a fixture member below, and as the framework builds
// a new fixture for each test, no test sees another's changes.
struct Handle {
  jwg_data* jg = nullptr;
  Handle() { EXPECT_EQ(jwg_open(&jg), JWG_OK); }
  ~Handle() { jwg_close(jg); }
};

// Asks for the count first to size the pointer array, then copies each line into a string, because
// the pointers are only promised until a later call on the handle.
std::vector<std::string> OutputOf(jwg_data* jg) {
  int32_t n = 0;
  EXPECT_EQ(jwg_output_count(jg, &n), JWG_OK);
  std::vector<const char*> lines(static_cast<size_t>(n));
  EXPECT_EQ(jwg_output_lines(jg, 0, n, lines.data()), JWG_OK);
  return std::vector<std::string>(lines.begin(), lines.end());
}

// The library keeps UTF-16 lines; they are turned into UTF-8 so that both sides compare in the C
// interface's encoding. t_MemN says how many entries count as output.
std::vector<std::string> OutputOf(const TJGdata& jg) {
  std::vector<std::string> lines;
  for (int i = 0; i < jg.t_MemN; ++i) lines.push_back(Utf8(jg.t_Mem[static_cast<size_t>(i)]));
  return lines;
}

// The same work in C and in C++, on the sample drawing read by both.
struct Case {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  // Returns nothing, so the status of each call inside is dropped and the test body looks at the
  // handle afterwards.
  std::function<void(jwg_data*)> c;
  std::function<void(TJGdata&)> cpp;
};

// The test framework finds this by argument type and prints the name for a failed case; without
// it, it would dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CApiOperations : public ::testing::TestWithParam<Case> {};

// Both sides go through the same steps in the same order: open, S_Init, the case's work, then a
// full re-emission. The comparison covers the whole output list, so a difference in any of these
// steps shows up.
TEST_P(CApiOperations, WritesWhatTheLibraryWrites) {
  const Case& c = GetParam();
  Handle h;
  TJGdata jg;
  ASSERT_EQ(jwg_OpenTempFile(h.jg, kDrawing.c_str()), JWG_OK);
  ASSERT_TRUE(jg.OpenTempFile(platform::U16(kDrawing)));
  ASSERT_EQ(jwg_S_Init(h.jg), JWG_OK);
  jg.S_Init();
  c.c(h.jg);
  // Reports the last call of the case only, since each call replaces the status. A failure earlier
  // in the list has to show as a difference in the output instead.
  EXPECT_EQ(jwg_errcode(h.jg), JWG_OK) << jwg_errmsg(h.jg);
  c.cpp(jg);
  // Appended entities show in what the re-emission writes.
  ASSERT_EQ(jwg_S_EntAll(h.jg, -1, -1, -1, -1, -1, -1, -1, -1), JWG_OK);
  // The arguments are -1 in all eight places on both sides, while the Overrides case passes values
  // there.
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  EXPECT_EQ(OutputOf(h.jg), OutputOf(jg));
  int32_t n = 0;
  ASSERT_EQ(jwg_order_count(h.jg, &n), JWG_OK);
  // The C interface's order count has to follow the library's EntN, also after cases that append
  // entities or clear the drawing.
  EXPECT_EQ(n, jg.EntN);
}

// The arguments within a call are mostly different numbers, so a wrapper that swapped two of them
// would write a different line. Captureless lambdas are enough, as the handle or TJGdata is passed
// in.
const Case kCases[] = {
    {"SendMemAndComment", [](jwg_data* h) { jwg_SendMem(h, "hr"); jwg_S_Comment(h, "作図 1"); },
     [](TJGdata& jg) { jg.SendMem(u"hr"); jg.S_Comment(u"作図 1"); }},
    {"Area", [](jwg_data* h) { jwg_S_Area(h); }, [](TJGdata& jg) { jg.S_Area(); }},
    {"Attributes",
     [](jwg_data* h) {
       jwg_S_LGrp(h, 3); jwg_S_Lay(h, 4); jwg_S_Col(h, 5, 1); jwg_S_Ltp(h, 2, 1); jwg_S_Wid(h, 7);
       jwg_S_Mjs(h, 0, 2.5, 3.5, 0.5, 4, 0); jwg_S_Mbs(h, 6); jwg_S_Font(h, "ＭＳ 明朝");
       jwg_S_PCol(h, 3, 0); jwg_S_SCol(h, 0x123456); jwg_S_SColRGB(h, 1, 2, 3); jwg_S_Attr(h, 5);
       // C has no overloading, so the five-argument form has a name of its own here; on the C++
       // side it is the overload of S_Attr with five arguments.
       jwg_S_Attr5(h, 0, 1, 0, 0, 1);
     },
     [](TJGdata& jg) {
       jg.S_LGrp(3); jg.S_Lay(4); jg.S_Col(5, 1); jg.S_Ltp(2, 1); jg.S_Wid(7);
       jg.S_Mjs(0, 2.5, 3.5, 0.5, 4, 0); jg.S_Mbs(6); jg.S_Font(u"ＭＳ 明朝");
       jg.S_PCol(3, 0); jg.S_SCol(0x123456); jg.S_SColRGB(1, 2, 3); jg.S_Attr(5);
       jg.S_Attr(0, 1, 0, 0, 1);
     }},
    {"Shapes",
     [](jwg_data* h) {
       jwg_S_Line(h, 1, 2, 3, 4); jwg_S_Ten(h, 5, 6); jwg_S_Mark(h, 1, 2, 3, 4, 5);
       jwg_S_Circle(h, 1, 2, 3); jwg_S_Arc(h, 1, 2, 3, 10, 20, 0.5, 30);
       jwg_S_Text(h, 2, 1, 2, 3, 4, "文字"); jwg_S_Dim(h, 1, 2, 3, 4, 5, 6, 7, 8, "100");
       jwg_S_Solid2(h, 1, 2, 3, 4); jwg_S_Solid3(h, 1, 2, 3, 4, 5, 7);
       jwg_S_Solid4(h, 1, 2, 3, 4, 5, 6, 7, 9); jwg_S_SolidC(h, 1, 2, 3, 0.5, 10, 20, 30, 1);
       jwg_S_SolidD(h, 1, 2, 3, 0.5, 10, 20, 30, 2); jwg_S_SolidO(h, 1, 2, 3, 0.5, 10, 20, 30, 1);
       jwg_S_SolidG(h, 1, 2, 3, 0.5, 10, 20, 30, 2);
     },
     [](TJGdata& jg) {
       jg.S_Line(1, 2, 3, 4); jg.S_Ten(5, 6); jg.S_Mark(1, 2, 3, 4, 5);
       jg.S_Circle(1, 2, 3); jg.S_Arc(1, 2, 3, 10, 20, 0.5, 30);
       jg.S_Text(2, 1, 2, 3, 4, u"文字"); jg.S_Dim(1, 2, 3, 4, 5, 6, 7, 8, u"100");
       jg.S_Solid2(1, 2, 3, 4); jg.S_Solid3(1, 2, 3, 4, 5, 7);
       jg.S_Solid4(1, 2, 3, 4, 5, 6, 7, 9); jg.S_SolidC(1, 2, 3, 0.5, 10, 20, 30, 1);
       jg.S_SolidD(1, 2, 3, 0.5, 10, 20, 30, 2); jg.S_SolidO(1, 2, 3, 0.5, 10, 20, 30, 1);
       jg.S_SolidG(1, 2, 3, 0.5, 10, 20, 30, 2);
     }},
    {"Polyline",
     [](jwg_data* h) {
       // Covers the buffer's whole life: filled with two joined segments, written in between start
       // and end, emptied by the reset, then written once more while empty.
       jwg_S_PLineSet(h, 0, 0, 1, 0); jwg_S_PLineSet(h, 1, 0, 1, 1); jwg_S_PLineStart(h);
       jwg_S_PLine(h); jwg_S_PLineEnd(h); jwg_S_PLineReset(h); jwg_S_PLine(h);
     },
     [](TJGdata& jg) {
       jg.S_PLineSet(0, 0, 1, 0); jg.S_PLineSet(1, 0, 1, 1); jg.S_PLineStart();
       jg.S_PLine(); jg.S_PLineEnd(); jg.S_PLineReset(); jg.S_PLine();
     }},
    {"Appends",
     [](jwg_data* h) {
       // The attributes come before the shapes on both sides, so the entities are appended under
       // changed values. jwg_A_ calls are compared through the re-emission in the test body, not
       // by lines of their own.
       jwg_A_LGrp(h, 2); jwg_A_Lay(h, 9); jwg_A_Col(h, 4, 0); jwg_A_Ltp(h, 3, 0); jwg_A_Wid(h, 2);
       jwg_A_Mjs(h, 0, 1.5, 2.5, 0.25, 3, 0); jwg_A_Mbs(h, 4); jwg_A_Font(h, "Arial");
       jwg_A_PCol(h, 6, 0); jwg_A_SCol(h, 0x654321); jwg_A_Attr(h, 3);
       jwg_A_Line(h, 1, 2, 3, 4); jwg_A_Ten(h, 5, 6); jwg_A_Mark(h, 1, 2, 3, 4, 5);
       jwg_A_Circle(h, 1, 2, 3); jwg_A_Arc(h, 1, 2, 3, 10, 20, 0.5, 30);
       jwg_A_Text(h, 2, 1, 2, 3, 4, "文字"); jwg_A_Dim(h, 1, 2, 3, 4, 5, 6, 7, 8, "100");
       // Set again just before the solids, after jwg_A_SCol gave another value earlier in the
       // case.
       jwg_A_SColRGB(h, 9, 8, 7);
       jwg_A_Solid2(h, 1, 2, 3, 4); jwg_A_Solid3(h, 1, 2, 3, 4, 5, 7);
       jwg_A_Solid4(h, 1, 2, 3, 4, 5, 6, 7, 9); jwg_A_SolidC(h, 1, 2, 3, 0.5, 10, 20, 30, 1);
       jwg_A_SolidD(h, 1, 2, 3, 0.5, 10, 20, 30, 2); jwg_A_SolidO(h, 1, 2, 3, 0.5, 10, 20, 30, 1);
       jwg_A_SolidG(h, 1, 2, 3, 0.5, 10, 20, 30, 2);
     },
     [](TJGdata& jg) {
       jg.A_LGrp(2); jg.A_Lay(9); jg.A_Col(4, 0); jg.A_Ltp(3, 0); jg.A_Wid(2);
       jg.A_Mjs(0, 1.5, 2.5, 0.25, 3, 0); jg.A_Mbs(4); jg.A_Font(u"Arial");
       jg.A_PCol(6, 0); jg.A_SCol(0x654321); jg.A_Attr(3);
       jg.A_Line(1, 2, 3, 4); jg.A_Ten(5, 6); jg.A_Mark(1, 2, 3, 4, 5);
       jg.A_Circle(1, 2, 3); jg.A_Arc(1, 2, 3, 10, 20, 0.5, 30);
       jg.A_Text(2, 1, 2, 3, 4, u"文字"); jg.A_Dim(1, 2, 3, 4, 5, 6, 7, 8, u"100");
       jg.A_SColRGB(9, 8, 7);
       jg.A_Solid2(1, 2, 3, 4); jg.A_Solid3(1, 2, 3, 4, 5, 7);
       jg.A_Solid4(1, 2, 3, 4, 5, 6, 7, 9); jg.A_SolidC(1, 2, 3, 0.5, 10, 20, 30, 1);
       jg.A_SolidD(1, 2, 3, 0.5, 10, 20, 30, 2); jg.A_SolidO(1, 2, 3, 0.5, 10, 20, 30, 1);
       jg.A_SolidG(1, 2, 3, 0.5, 10, 20, 30, 2);
     }},
    {"Curve",
     [](jwg_data* h) {
       // Two lines are appended inside the curve and a third after its end, so a wrapper that did
       // not close the curve would differ on the third.
       jwg_A_BeginCurve(h); jwg_A_Line(h, 0, 0, 1, 0); jwg_A_Line(h, 1, 0, 1, 1);
       jwg_A_EndCurve(h); jwg_A_Line(h, 5, 5, 6, 6);
       jwg_S_EntAllp(h, 1, 2, 3, 4, 5, 6, 7, 0x112233);
     },
     [](TJGdata& jg) {
       jg.A_BeginCurve(); jg.A_Line(0, 0, 1, 0); jg.A_Line(1, 0, 1, 1);
       jg.A_EndCurve(); jg.A_Line(5, 5, 6, 6);
       jg.S_EntAllp(1, 2, 3, 4, 5, 6, 7, 0x112233);
     }},
    {"Overrides",
     [](jwg_data* h) { jwg_S_EntAll(h, 1, 2, 10, 4, 5, 6, 7, 0x445566); },
     [](TJGdata& jg) { jg.S_EntAll(1, 2, 10, 4, 5, 6, 7, 0x445566); }},
    {"InPlace",
     [](jwg_data* h) { jwg_S_EntAllInPlace(h, 3, 4, 5, 6, 7, 8, 2, 0x778899); },
     [](TJGdata& jg) { jg.S_EntAllInPlace(3, 4, 5, 6, 7, 8, 2, 0x778899); }},
    {"WriteBack", [](jwg_data* h) { jwg_write_back(h); },
     [](TJGdata& jg) { jwwgaibu::WriteBackDrawing(jg); }},
    {"Stop", [](jwg_data* h) { jwg_SendMem(h, "hr"); jwg_StopJwwGaibu(h); },
     [](TJGdata& jg) { jg.SendMem(u"hr"); jg.StopJwwGaibu(); }},
    {"DataInit", [](jwg_data* h) { jwg_DataInit(h); jwg_A_Circle(h, 0, 0, 1); },
     [](TJGdata& jg) { jg.DataInit(); jg.A_Circle(0, 0, 1); }},
    {"Move", [](jwg_data* h) { jwg_Move(h, 10, -5); }, [](TJGdata& jg) { jwwgaibu::Move(jg, 10, -5); }},
    {"Rotate", [](jwg_data* h) { jwg_Rotate(h, 1, 2, 30); },
     [](TJGdata& jg) { jwwgaibu::Rotate(jg, 1, 2, 30); }},
    {"Scale", [](jwg_data* h) { jwg_Scale(h, 1, 2, -1.5); },
     [](TJGdata& jg) { jwwgaibu::Scale(jg, 1, 2, -1.5); }},
    {"Mirror", [](jwg_data* h) { jwg_Mirror(h, 0, 1, 2, 4); },
     [](TJGdata& jg) { jwwgaibu::Mirror(jg, 0, 1, 2, 4); }},
    {"ApplyToStoredRecords",
     [](jwg_data* h) {
       // The first field picks the operation and decides how the four numbers are read. For a
       // rotation they are the centre 1, 2 and the angle 45, with the last one unused; for a
       // mirror they are two points on the axis.
       const jwg_transform t{JWG_ROTATE, 1, 2, 45, 0};
       jwg_apply_to_records(h, &t, JWG_KIND_ARC, 0, 1);
       const jwg_transform m{JWG_MIRROR, 0, 0, 1, 3};
       jwg_apply_to_records(h, &m, JWG_KIND_TEXT, 0, 1);
       const jwg_transform s{JWG_SCALE, 0, 0, 3, 0};
       jwg_apply_to_records(h, &s, JWG_KIND_SOLID_G, 0, 1);
       const jwg_transform d{JWG_MOVE, 7, 8, 0, 0};
       jwg_apply_to_records(h, &d, JWG_KIND_LINE, 1, 2);
     },
     [](TJGdata& jg) {
       // Indexes the records directly, so the sample drawing has to keep at least one arc, one
       // text, one such solid and three lines.
       jwwgaibu::Apply(jwwgaibu::Transform::Rotating(1, 2, 45), jg.EntArc[0]);
       jwwgaibu::Apply(jwwgaibu::Transform::Mirroring(0, 0, 1, 3), jg.EntText[0]);
       jwwgaibu::Apply(jwwgaibu::Transform::Scaling(0, 0, 3), jg.EntSldG[0]);
       jwwgaibu::Apply(jwwgaibu::Transform::Moving(7, 8), jg.EntLine[1]);
       jwwgaibu::Apply(jwwgaibu::Transform::Moving(7, 8), jg.EntLine[2]);
     }},
};

// The third argument names each run after its case instead of its position, so adding a case in
// the middle leaves the other names alone.
INSTANTIATE_TEST_SUITE_P(Calls, CApiOperations, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

class CApiDrawing : public ::testing::Test {
 protected:
  // ASSERT is usable here because SetUp returns void. If either load fails, the framework skips
  // the test body, so no test compares two empty drawings.
  void SetUp() override {
    ASSERT_TRUE(library.OpenTempFile(platform::U16(kDrawing)));
    ASSERT_EQ(jwg_OpenTempFile(h.jg, kDrawing.c_str()), JWG_OK);
  }
  TJGdata library;
  Handle h;
};

TEST_F(CApiDrawing, StateAndTablesReadAsTheLibraryHasThem) {
  jwg_state s{};
  ASSERT_EQ(jwg_get_state(h.jg, &s, sizeof s), JWG_OK);
  EXPECT_EQ(s.MojiCode, library.MojiCode);
  EXPECT_EQ(s.Jikukaku, library.Jikukaku);
  // Compared as UTF-8 text: the state holds a char pointer, the library its own string type, and
  // Utf8 brings both to one form.
  EXPECT_EQ(Utf8(s.ZumenFile), Utf8(library.ZumenFile));
  for (int g = 0; g < 16; ++g) EXPECT_EQ(s.LGrpScale[g], library.LGrpScale[g]);
  EXPECT_EQ(s.ZumenXsize, library.ZumenXsize);
  EXPECT_EQ(s.ZumenYsize, library.ZumenYsize);
  EXPECT_EQ(s.CurLGrp, library.CurLGrp);
  EXPECT_EQ(s.CurLay, library.CurLay);
  EXPECT_EQ(s.CurCol, library.CurCol);
  EXPECT_EQ(s.CurLtp, library.CurLtp);
  EXPECT_EQ(s.CurWid, library.CurWid);
  EXPECT_EQ(s.CurMjs, library.CurMjs);
  EXPECT_EQ(Utf8(s.CurFont), Utf8(library.CurFont));
  EXPECT_EQ(s.IPointN, library.IPointN);
  EXPECT_EQ(s.WidF, library.WidF);
  jwg_mojisyu kinds[10];
  ASSERT_EQ(jwg_get_mojisyu(h.jg, 1, 10, kinds, sizeof(jwg_mojisyu)), JWG_OK);
  for (int k = 1; k <= 10; ++k) {
    // The library's table is indexed from 1, the C array from 0. The call's first index is 1 too,
    // so kinds[0] is character kind 1.
    EXPECT_EQ(kinds[k - 1].w, library.Mojisyu[k].w);
    EXPECT_EQ(kinds[k - 1].h, library.Mojisyu[k].h);
    EXPECT_EQ(kinds[k - 1].d, library.Mojisyu[k].d);
    EXPECT_EQ(kinds[k - 1].col, library.Mojisyu[k].col);
  }
  jwg_layer layers[256];
  ASSERT_EQ(jwg_get_layers(h.jg, 0, 256, layers, sizeof(jwg_layer)), JWG_OK);
  // Layers are one flat run of 256 on both sides, so the same index serves both.
  for (size_t i = 0; i < 256; ++i) {
    EXPECT_EQ(layers[i].stat, library.LayStat[i]);
    EXPECT_EQ(Utf8(layers[i].name), Utf8(library.LayName[i]));
  }
  jwg_layer groups[16];
  ASSERT_EQ(jwg_get_layer_groups(h.jg, 0, 16, groups, sizeof(jwg_layer)), JWG_OK);
  for (size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(groups[i].stat, library.LGrpStat[i]);
    EXPECT_EQ(Utf8(groups[i].name), Utf8(library.LGrpName[i]));
  }
}

// Writes values unlike the drawing's, then reads them into fresh structs, so a field the interface
// failed to store or to return cannot match by chance.
TEST_F(CApiDrawing, StateAndTablesWrittenInReadBack) {
  jwg_state s{};
  ASSERT_EQ(jwg_get_state(h.jg, &s, sizeof s), JWG_OK);
  // Flipped rather than set, so it differs from what the drawing loaded whatever that was.
  s.MojiCode = !s.MojiCode;
  s.Jikukaku = 12.5;
  s.ZumenFile = "C:\\図面\\a.jww";
  // A different scale for each group shows a mixed-up index, and halves are exact in binary, so
  // comparing with == is sound.
  for (int g = 0; g < 16; ++g) s.LGrpScale[g] = g + 0.5;
  s.ZumenXsize = 420, s.ZumenYsize = 297, s.Zusun = 1;
  s.AreaX1 = 1, s.AreaY1 = 2, s.AreaX2 = 3, s.AreaY2 = 4;
  s.CurLGrp = 11, s.CurLay = 12, s.CurCol = 13, s.CurLtp = 14, s.CurWid = 15, s.CurMjs = 9;
  s.CurMjsW = 1.25, s.CurMjsH = 2.25, s.CurMjsD = 3.25, s.CurMjsC = 7;
  s.CurFont = "ＭＳ 明朝";
  s.IPointN = 42, s.WidF = 1, s.aCol = 0x010203, s.aSCol = 0x040506;
  ASSERT_EQ(jwg_set_state(h.jg, &s, sizeof s), JWG_OK);
  jwg_state back{};
  ASSERT_EQ(jwg_get_state(h.jg, &back, sizeof back), JWG_OK);
  EXPECT_EQ(back.MojiCode, s.MojiCode);
  EXPECT_EQ(back.Jikukaku, 12.5);
  EXPECT_EQ(Utf8(back.ZumenFile), "C:\\図面\\a.jww");
  for (int g = 0; g < 16; ++g) EXPECT_EQ(back.LGrpScale[g], g + 0.5);
  // The fields are listed in the same order on both sides. Their values differ from one another,
  // so two swapped fields would fail.
  EXPECT_EQ(std::vector<double>({back.ZumenXsize, back.ZumenYsize, back.AreaX1, back.AreaY1,
                                 back.AreaX2, back.AreaY2, back.CurMjsW, back.CurMjsH,
                                 back.CurMjsD}),
            std::vector<double>({420, 297, 1, 2, 3, 4, 1.25, 2.25, 3.25}));
  EXPECT_EQ(std::vector<int32_t>({back.Zusun, back.CurLGrp, back.CurLay, back.CurCol, back.CurLtp,
                                  back.CurWid, back.CurMjs, back.CurMjsC, back.IPointN, back.WidF,
                                  back.aCol, back.aSCol}),
            std::vector<int32_t>({1, 11, 12, 13, 14, 15, 9, 7, 42, 1, 0x010203, 0x040506}));
  EXPECT_EQ(Utf8(back.CurFont), "ＭＳ 明朝");

  const jwg_mojisyu kinds[2] = {{1.5, 2.5, 3.5, 4}, {5.5, 6.5, 7.5, 8}};
  // Starts at 9 with two entries, the last two of the table, so kindsBack[1] is character kind 10.
  ASSERT_EQ(jwg_set_mojisyu(h.jg, 9, 2, kinds, sizeof(jwg_mojisyu)), JWG_OK);
  jwg_mojisyu kindsBack[2] = {};
  ASSERT_EQ(jwg_get_mojisyu(h.jg, 9, 2, kindsBack, sizeof(jwg_mojisyu)), JWG_OK);
  EXPECT_EQ(kindsBack[1].w, 5.5);
  EXPECT_EQ(kindsBack[1].h, 6.5);
  EXPECT_EQ(kindsBack[1].d, 7.5);
  EXPECT_EQ(kindsBack[1].col, 8);
  EXPECT_EQ(kindsBack[0].col, 4);

  const int32_t rgb[3] = {7, 8, 9};
  // Entries 353 to 355, the end of the table.
  ASSERT_EQ(jwg_set_rgb(h.jg, 353, 3, rgb), JWG_OK);
  int32_t rgbBack[4] = {};
  // Reads from one entry earlier than was written, so the values sit one place on: rgbBack[1] is
  // entry 353 with 7, and rgbBack[3] is entry 355 with 9.
  ASSERT_EQ(jwg_get_rgb(h.jg, 352, 4, rgbBack), JWG_OK);
  EXPECT_EQ(rgbBack[1], 7);
  EXPECT_EQ(rgbBack[3], 9);

  const jwg_layer layer{5, "壁 walls"};
  // The same record goes to the last layer and the last group, 255 and 15, through two different
  // functions.
  ASSERT_EQ(jwg_set_layers(h.jg, 255, 1, &layer, sizeof layer), JWG_OK);
  ASSERT_EQ(jwg_set_layer_groups(h.jg, 15, 1, &layer, sizeof layer), JWG_OK);
  jwg_layer layerBack{}, groupBack{};
  ASSERT_EQ(jwg_get_layers(h.jg, 255, 1, &layerBack, sizeof layerBack), JWG_OK);
  EXPECT_EQ(layerBack.stat, 5);
  EXPECT_EQ(Utf8(layerBack.name), "壁 walls");
  ASSERT_EQ(jwg_get_layer_groups(h.jg, 15, 1, &groupBack, sizeof groupBack), JWG_OK);
  EXPECT_EQ(groupBack.stat, 5);
  EXPECT_EQ(Utf8(groupBack.name), "壁 walls");

  const jwg_ind_point p{1, 3.5, -4.5, 2};
  // 99 is the last index of the point table, which holds 100.
  ASSERT_EQ(jwg_set_ind_points(h.jg, 99, 1, &p, sizeof p), JWG_OK);
  jwg_ind_point pBack{};
  ASSERT_EQ(jwg_get_ind_points(h.jg, 99, 1, &pBack, sizeof pBack), JWG_OK);
  EXPECT_EQ(pBack.flg, 1);
  EXPECT_EQ(pBack.x, 3.5);
  EXPECT_EQ(pBack.y, -4.5);
  EXPECT_EQ(pBack.sta, 2);
}

TEST_F(CApiDrawing, ExtentsBoxesAndOneRecordAsTheLibrary) {
  jwg_box box{};
  ASSERT_EQ(jwg_Extent(h.jg, &box), JWG_OK);
  const jwwgaibu::Box expected = jwwgaibu::Extent(library);
  EXPECT_EQ(box.empty, 0);
  EXPECT_EQ(std::vector<double>({box.x1, box.y1, box.x2, box.y2}),
            std::vector<double>({expected.x1, expected.y1, expected.x2, expected.y2}));
  // The box still holds the drawing's extent from above, so an empty drawing has to set the flag
  // itself. Having nothing to measure is JWG_OK with empty 1, not an error.
  Handle empty;
  ASSERT_EQ(jwg_Extent(empty.jg, &box), JWG_OK);
  EXPECT_EQ(box.empty, 1);

  jwg_text text{};
  ASSERT_EQ(jwg_get_records(h.jg, JWG_KIND_TEXT, 0, 1, &text, sizeof text), JWG_OK);
  // Keeps the address, not the text. The check further down compares pointers, so an equal text at
  // another address would fail it.
  const char* st = text.st;
  const jwg_transform t{JWG_MIRROR, 0, 0, 1, 2};
  ASSERT_EQ(jwg_apply_to_record(h.jg, &t, JWG_KIND_TEXT, &text, sizeof text), JWG_OK);
  // A copy, so the transform leaves the fixture's own drawing as loaded.
  TJwwEntText cpp = library.EntText[0];
  jwwgaibu::Apply(jwwgaibu::Transform::Mirroring(0, 0, 1, 2), cpp);
  // Numbers lists a record's numeric fields for either type, which allows the two structs to be
  // compared although their text members differ in type.
  EXPECT_EQ(Numbers<jwg_text>::Of(text), Numbers<TJwwEntText>::Of(cpp));
  EXPECT_EQ(text.st, st) << "the record's text pointers stay";

  jwg_text_box tb{};
  // The text is the mirrored one, measured against the mirrored C++ copy, so an error in the
  // transform could carry over to this box too.
  ASSERT_EQ(jwg_BoxOfText(h.jg, &text, sizeof text, &tb), JWG_OK);
  const jwwgaibu::TextBox cb = jwwgaibu::BoxOfText(cpp);
  EXPECT_EQ(tb.valid, 1);
  EXPECT_EQ(std::vector<double>({tb.width, tb.height, tb.angle}),
            std::vector<double>({cb.width, cb.height, cb.angle}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tb.corner[i].x, cb.corner[i].x);
    EXPECT_EQ(tb.corner[i].y, cb.corner[i].y);
  }
  text.mw = 1e308;
  ASSERT_EQ(jwg_BoxOfText(h.jg, &text, sizeof text, &tb), JWG_OK);
  // The width is finite but close to the largest double, and no usable box comes of it. The call
  // still returns JWG_OK, so a caller must look at valid before using the other fields.
  EXPECT_EQ(tb.valid, 0);

  // An se solid's extent is its band, an sc solid's holds its centre: the kind decides.
  jwg_solid_c band{};
  // With sa 45 and da 90 the arc stays above its centre at y = 0. Taking in the centre therefore
  // lowers the bottom edge, which is what the check on y1 below relies on; an arc reaching under
  // the centre might give both kinds the same bottom.
  band.cx = 10, band.cy = 0, band.cr = 5, band.he = 1, band.sa = 45, band.da = 90;
  jwg_box sc{}, se{};
  ASSERT_EQ(jwg_extent_of_record(h.jg, JWG_KIND_SOLID_C, &band, sizeof band, &sc), JWG_OK);
  ASSERT_EQ(jwg_extent_of_record(h.jg, JWG_KIND_SOLID_E, &band, sizeof band, &se), JWG_OK);
  TJwwEntSldC cband;
  // cy is not set here, so the match with band.cy = 0 rests on the type's own starting value.
  cband.cx = 10, cband.cr = 5, cband.he = 1, cband.sa = 45, cband.da = 90;
  const jwwgaibu::Box csc = jwwgaibu::Extent(cband, TJwwEntKind::SolidC);
  const jwwgaibu::Box cse = jwwgaibu::Extent(cband, TJwwEntKind::SolidE);
  EXPECT_EQ(std::vector<double>({sc.x1, sc.y1, sc.x2, sc.y2}),
            std::vector<double>({csc.x1, csc.y1, csc.x2, csc.y2}));
  EXPECT_EQ(std::vector<double>({se.x1, se.y1, se.x2, se.y2}),
            std::vector<double>({cse.x1, cse.y1, cse.x2, cse.y2}));
  // Guards the comparison itself: if both kinds gave one box, the checks above would pass even
  // with the kind ignored.
  EXPECT_NE(sc.y1, se.y1);
  jwg_circle none{};
  ASSERT_EQ(jwg_extent_of_record(h.jg, JWG_KIND_CIRCLE, &none, sizeof none, &box), JWG_OK);
  // A circle of radius 0 has no extent, which is again reported in the box and not in the status.
  EXPECT_EQ(box.empty, 1);
}

// The polyline buffer reads as the library keeps it: the segments in the order added, kept by
// S_PLine, emptied by S_PLineReset.
TEST(CApiPolylineBuffer, HoldsTheSegmentsTheLibraryHolds) {
  Handle h;
  TJGdata library;
  // Each segment starts where the one before ends, and the coordinates are either exact in binary
  // or passed to both sides as the same double, so == holds.
  const double segments[][4] = {{0, 0, 10, 0}, {10, 0, 10, 5.5}, {10, 5.5, -1e300, 0.25}};
  for (const auto& s : segments) {
    ASSERT_EQ(jwg_S_PLineSet(h.jg, s[0], s[1], s[2], s[3]), JWG_OK);
    library.S_PLineSet(s[0], s[1], s[2], s[3]);
  }
  // The count read next is still the library's, which shows that writing the polyline does not use
  // the buffer up.
  ASSERT_EQ(jwg_S_PLine(h.jg), JWG_OK);
  int32_t n = 0;
  ASSERT_EQ(jwg_pline_count(h.jg, &n), JWG_OK);
  ASSERT_EQ(n, library.t_PLineN);
  jwg_pline out[2] = {};
  // Reads from segment 1, not 0, so the offset is tested as well: out[0] has to match t_PLine[1].
  ASSERT_EQ(jwg_get_plines(h.jg, 1, 2, out, sizeof(jwg_pline)), JWG_OK);
  for (size_t i = 0; i < 2; ++i) {
    const TJwwPLine& p = library.t_PLine[i + 1];
    EXPECT_EQ((std::vector<double>{out[i].x1, out[i].y1, out[i].x2, out[i].y2}),
              (std::vector<double>{p.x1, p.y1, p.x2, p.y2}))
        << "segment " << i + 1;
  }
  ASSERT_EQ(jwg_S_PLineReset(h.jg), JWG_OK);
  ASSERT_EQ(jwg_pline_count(h.jg, &n), JWG_OK);
  // After the reset even segment 0 is out of range, so the next call is refused.
  EXPECT_EQ(n, 0);
  EXPECT_EQ(jwg_get_plines(h.jg, 0, 1, out, sizeof(jwg_pline)), JWG_RANGE);
}

// A whole-drawing transform whose result would not be drawable changes nothing: the call says
// JWG_NOT_DRAWABLE and why, and every record stays as it was read.
TEST(CApiWholeDrawing, RefusesAResultThatWouldNotBeDrawable) {
  const double inf = std::numeric_limits<double>::infinity();
  // Here the lambdas take the handle as an argument, because each case works on one of its own.
  // The name is searched for in the error message, so it must be the function's exact name.
  const struct {
    const char* name;
    std::function<int(jwg_data*)> call;
  } cases[] = {
      {"jwg_Scale", [](jwg_data* jg) { return jwg_Scale(jg, 0, 0, 1e300); }},
      {"jwg_Rotate", [&](jwg_data* jg) { return jwg_Rotate(jg, 0, 0, inf); }},
      {"jwg_Move", [](jwg_data* jg) { return jwg_Move(jg, 0, 2e300); }},
      {"jwg_Mirror", [&](jwg_data* jg) { return jwg_Mirror(jg, 0, 0, inf, 1); }},
  };
  // Holds two kinds of record, so a transform that changed the line before finding the circle
  // undrawable, or the other way round, would be noticed. The scale by 1e300 takes x2 = 1e10 to
  // 1e310, more than a double can hold. The move by 2e300 stays finite and is refused too, so the
  // limit is lower than overflow.
  const std::string drawing = "0 0 1e10 5\nci 1 2 3\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Handle h;
    ASSERT_EQ(jwg_OpenTempText(h.jg, drawing.data(), drawing.size()), JWG_OK);
    EXPECT_EQ(c.call(h.jg), JWG_NOT_DRAWABLE);
    EXPECT_EQ(jwg_errcode(h.jg), JWG_NOT_DRAWABLE);
    // Copied at once, before the record reads below replace the handle's status.
    const std::string message = jwg_errmsg(h.jg);
    EXPECT_NE(message.find(c.name), std::string::npos) << message;
    EXPECT_NE(message.find("would not be drawable"), std::string::npos) << message;
    jwg_line line{};
    ASSERT_EQ(jwg_get_records(h.jg, JWG_KIND_LINE, 0, 1, &line, sizeof line), JWG_OK);
    EXPECT_EQ(std::vector<double>({line.x1, line.y1, line.x2, line.y2}),
              std::vector<double>({0, 0, 1e10, 5}));
    jwg_circle circle{};
    ASSERT_EQ(jwg_get_records(h.jg, JWG_KIND_CIRCLE, 0, 1, &circle, sizeof circle), JWG_OK);
    EXPECT_EQ(std::vector<double>({circle.cx, circle.cy, circle.cr}),
              std::vector<double>({1, 2, 3}));
    // The same drawing scaled by a drawable factor is changed, and the handle's error is cleared.
    ASSERT_EQ(jwg_Scale(h.jg, 0, 0, 2), JWG_OK);
    EXPECT_EQ(jwg_errcode(h.jg), JWG_OK);
    EXPECT_STREQ(jwg_errmsg(h.jg), "");
    ASSERT_EQ(jwg_get_records(h.jg, JWG_KIND_LINE, 0, 1, &line, sizeof line), JWG_OK);
    // 1e10 times 2. The result starts from the original coordinate, so the refused transform left
    // no factor behind.
    EXPECT_EQ(line.x2, 2e10);
  }
}

}  // namespace
