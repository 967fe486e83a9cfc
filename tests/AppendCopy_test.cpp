// jwwgaibu::AppendCopy: a copy of a stored record appended with everything the record holds,
// into the list of its kind and the order list, without touching the working attributes; safe
// when the record lives in the list that the append grows (checked across the block of 1000
// entries, where the list moves, with the sanitizers in their build).
#include "exchange/AppendCopy.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntViews.h"
#include "exchange/EntWalk.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/RecordText.h"
#include "tests/support/TestSupport.h"

namespace {

using A = TJGdataTestAccess;
using testing_support::RecordText;

// Every kind, each with attributes of its own (marks, an indicated point, colours, widths,
// character kinds, a curve), as the host hands them over.
const std::vector<String> kDrawing = {
    u"lw1",
    u"lg3",
    u"ly4",
    u"lc5",
    u"lt2",
    u"lw7",
    u"z1",
    u"hhp4",
    u"0 0 100 0",
    u"lc6",
    u"ci 5 5 3",
    u"lt3",
    u"ci 5 5 3 0 90 0.5 10",
    u"cn4",
    u"cc2",
    u"cn\"$Mincho x",
    u"cv 0 0 0 10 \"縦 text",
    u"pn7",
    u"pt 1 2",
    u"z2",
    u"pt 3 4 2 45 5",
    u"lg5",
    u"ly6",
    u"cn0 2.5 3 0.5 9",
    u"msg",
    u"0 0 50 0",
    u"cs 25 5 10 0 \"50",
    u"BL 10 20 door",
    u"lc10 255",
    u"sl 0 0 5 5",
    u"sl 0 0 1 0 1 1",
    u"sl 0 0 1 0 1 1 0 1",
    u"lc4",
    u"sc 0 0 5 1 0 0 360 5",
    u"se 0 0 5 1 0 0 360 100",
    u"so 0 0 5 1 0 0 360 4",
    u"sg 0 0 5 1 0 0 360 4",
    u"pl",
    u"1 1 2 2",
    u"2 2 3 1",
    u"#",
};

// The records of the state in drawing order, as texts, each with its kind.
std::vector<std::string> Records(const TJGdata& jg, int from = 0) {
  std::vector<std::string> out;
  int position = 0;
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind kind, const auto& e) {
    if (position++ >= from)
      out.push_back(std::to_string(static_cast<int>(kind)) + " " + RecordText(e));
  });
  return out;
}

// The working attributes and the append results, all that an A_ setter may change.
std::string WorkingAttributes(TJGdata& jg) {
  std::ostringstream o;
  o << A::IPNo(jg) << ' ' << A::LGrp(jg) << ' ' << A::Lay(jg) << ' ' << A::Col(jg) << ' '
    << A::Ltp(jg) << ' ' << A::Wid(jg) << ' ' << A::Mjs(jg) << ' ' << A::MjsW(jg) << ' '
    << A::MjsC(jg) << ' ' << A::Mbs(jg) << ' ' << A::Attr(jg) << ' ' << A::PtCol(jg) << ' '
    << A::SlCol(jg) << ' ' << jg.aCol << ' ' << jg.aSCol << ' ' << A::CrvNo(jg);
  return o.str();
}

TEST(AppendCopy, EveryKindComesBackWhole) {
  TJGdata jg;
  A::ReadLines(jg, kDrawing);
  const int n = jg.EntN;
  ASSERT_EQ(n, 16 + 1);  // every kind, the curve of two lines
  const std::string working = WorkingAttributes(jg);
  // A copy of each, handed straight from the walk (the record lives in the list it grows).
  std::vector<int> indexes;
  int visited = 0;
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind kind, const auto& e) {
    if (visited++ < n) indexes.push_back(jwwgaibu::AppendCopy(jg, e, kind));
  });
  ASSERT_EQ(jg.EntN, 2 * n);
  std::vector<std::string> originals = Records(jg), copies = Records(jg, n);
  originals.resize(static_cast<size_t>(n));
  // The curve lines lose their curve: no A_BeginCurve was open.
  for (std::string& r : originals) {
    if (const size_t at = r.find("crv 1 "); at != std::string::npos) r.replace(at, 6, "crv 0 ");
  }
  EXPECT_EQ(copies, originals);
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const TJwwEntNo original = jg.EntNo[static_cast<size_t>(i)];
    const TJwwEntNo copy = jg.EntNo[static_cast<size_t>(n + i)];
    EXPECT_EQ(copy.yn, original.yn);
    EXPECT_EQ(copy.no, indexes[static_cast<size_t>(i)]) << "the index returned";
  }
  EXPECT_EQ(WorkingAttributes(jg), working) << "AppendCopy leaves the working attributes";
}

// Written back, a copy in another state says what its original says: the attributes travel
// with the record, not with the state.
TEST(AppendCopy, CopiesInAnotherStateWriteTheSameLines) {
  TJGdata from, to;
  A::ReadLines(from, kDrawing);
  jwwgaibu::ForEachEntity(from, [&](TJwwEntKind kind, const auto& e) {
    EXPECT_GE(jwwgaibu::AppendCopy(to, e, kind), 0);
  });
  for (TJwwEntLine& l : jwwgaibu::Lines(from)) l.CrvNo = 0;  // copies keep no curve
  // Whether widths are written, and the closing layer lines, are the file's, not the records'.
  to.WidF = from.WidF;
  to.CurLGrp = from.CurLGrp;
  to.CurLay = from.CurLay;
  from.S_Init();
  to.S_Init();
  from.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  to.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  const auto expected = jwwgaibu::OutputLines(static_cast<const TJGdata&>(from));
  const auto got = jwwgaibu::OutputLines(static_cast<const TJGdata&>(to));
  EXPECT_EQ(std::vector<String>(got.begin(), got.end()),
            std::vector<String>(expected.begin(), expected.end()));
  EXPECT_EQ(to.EntBlkN, 1) << "block insertions are copied too";
}

TEST(AppendCopy, TheAttributesOfTheNextAppendStayTheSame) {
  TJGdata jg;
  A::ReadLines(jg, kDrawing);
  jg.A_LGrp(9);
  jg.A_Col(2, 0);
  jg.A_Attr(4);
  jwwgaibu::AppendCopy(jg, jg.EntCirc[0]);
  jg.A_Line(0, 0, 7, 7);
  const TJwwEntLine& l = jg.EntLine[static_cast<size_t>(jg.EntLineN) - 1];
  EXPECT_EQ(l.att.LGrp, 9);
  EXPECT_EQ(l.att.Col, 2);
  EXPECT_EQ(l.att.Attr, 4);
  EXPECT_EQ(jg.EntCirc[1].att.LGrp, 3) << "the copy keeps its own layer group";
  EXPECT_EQ(jg.EntCirc[1].att.Attr, 0);
}

TEST(AppendCopy, RecordsAreStoredAsTheyAreWithoutTheShapeTests) {
  TJGdata jg;
  TJwwEntCircle dot;  // radius 0: A_Circle would refuse it
  dot.cx = 4;
  EXPECT_EQ(jwwgaibu::AppendCopy(jg, dot), 0);
  EXPECT_EQ(jg.EntCircN, 1);
  EXPECT_EQ(jg.EntCirc[0].cx, 4);
  TJwwEntMark mark;  // code 40: A_Mark would store -3
  mark.cod = 40;
  jwwgaibu::AppendCopy(jg, mark);
  EXPECT_EQ(jg.EntMark[0].cod, 40);
}

struct SharedRecordCase {
  const char* name;
  TJwwEntKind kind;
  int expectedIndex;  // -1: refused
  int TJGdata::*count;
};
void PrintTo(const SharedRecordCase& c, std::ostream* os) { *os << c.name; }

class AppendCopySharedRecords : public ::testing::TestWithParam<SharedRecordCase> {};

TEST_P(AppendCopySharedRecords, TheKindChoosesTheList) {
  const SharedRecordCase& c = GetParam();
  TJGdata jg;
  TJwwEntSldC sldC;
  sldC.cr = 3;
  TJwwEntSldD sldD;
  sldD.ri = 1;
  const bool circular = c.kind == TJwwEntKind::SolidC || c.kind == TJwwEntKind::SolidE;
  const bool ring = c.kind == TJwwEntKind::SolidO || c.kind == TJwwEntKind::SolidG;
  const int index = circular || !ring ? jwwgaibu::AppendCopy(jg, sldC, c.kind)
                                      : jwwgaibu::AppendCopy(jg, sldD, c.kind);
  EXPECT_EQ(index, c.expectedIndex);
  if (c.expectedIndex < 0) {
    EXPECT_EQ(jg.EntN, 0);
    EXPECT_EQ(jg.EntSldCN + jg.EntSldEN + jg.EntSldON + jg.EntSldGN, 0);
    return;
  }
  EXPECT_EQ(jg.*(c.count), 1);
  ASSERT_EQ(jg.EntN, 1);
  EXPECT_EQ(jg.EntNo[0].yn, static_cast<int>(c.kind));
  EXPECT_EQ(jg.EntSldCN + jg.EntSldEN + jg.EntSldON + jg.EntSldGN, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AppendCopySharedRecords,
    ::testing::Values(SharedRecordCase{"sc", TJwwEntKind::SolidC, 0, &TJGdata::EntSldCN},
                      SharedRecordCase{"se", TJwwEntKind::SolidE, 0, &TJGdata::EntSldEN},
                      SharedRecordCase{"so", TJwwEntKind::SolidO, 0, &TJGdata::EntSldON},
                      SharedRecordCase{"sg", TJwwEntKind::SolidG, 0, &TJGdata::EntSldGN},
                      SharedRecordCase{"sc_record_as_line", TJwwEntKind::Line, -1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendCopy, AWrongKindAppendsNothing) {
  TJGdata jg;
  TJwwEntSldD ring;
  EXPECT_EQ(jwwgaibu::AppendCopy(jg, ring, TJwwEntKind::SolidC), -1);
  TJwwEntText text;
  EXPECT_EQ(jwwgaibu::AppendCopy(jg, text, TJwwEntKind::Dimension), -1);
  EXPECT_EQ(jwwgaibu::AppendCopy(jg, text, TJwwEntKind::Text), 0);
  EXPECT_EQ(jg.EntN, 1);
}

// The list moves when its count enters a new block of 1000; the record handed in is an entry of
// that list. Texts and dimensions hold strings, so a copy taken after the move would read freed
// storage (the sanitizer build reports it) or an empty text.
TEST(AppendCopy, ARecordOfTheListItGrowsAcrossTheBlockBoundary) {
  TJGdata jg;
  std::vector<String> lines;
  for (int i = 0; i < 1000; ++i) {
    const std::u16string n = IntToText(i);
    lines.push_back(u"ch " + n + u" 0 1 0 \"テキスト number " + n +
                    u" with a text too long for any small-string buffer");
    lines.push_back(u"msg");
    lines.push_back(u"0 0 " + n + u" 5");
    lines.push_back(u"cs 1 1 1 0 \"寸法 " + n +
                    u" also long enough to live on the heap, not inline");
    lines.push_back(u"pl");
    lines.push_back(n + u" 0 " + n + u" 9");
  }
  A::ReadLines(jg, lines);
  ASSERT_EQ(jg.EntTextN, 1000);
  ASSERT_EQ(jg.EntDimN, 1000);
  ASSERT_EQ(jg.EntLineN, 1000);
  ASSERT_EQ(jg.EntText.size(), 1000u);
  const std::string text = RecordText(jg.EntText[999]);
  const std::string dim = RecordText(jg.EntDim[999]);
  const std::string line = RecordText(jg.EntLine[999]);

  jg.A_BeginCurve();
  EXPECT_EQ(jwwgaibu::AppendCopy(jg, jg.EntText[999]), 1000);
  EXPECT_EQ(jwwgaibu::AppendCopy(jg, jg.EntDim[999]), 1000);
  EXPECT_EQ(jwwgaibu::AppendCopy(jg, jg.EntLine[999]), 1000);
  jg.A_EndCurve();

  EXPECT_EQ(jg.EntText.size(), 2000u) << "the list moved";
  EXPECT_EQ(jg.EntDim.size(), 2000u);
  EXPECT_EQ(jg.EntLine.size(), 2000u);
  EXPECT_EQ(RecordText(jg.EntText[1000]), text);
  EXPECT_EQ(RecordText(jg.EntDim[1000]), dim);
  TJwwEntLine expected = jg.EntLine[999];
  expected.CrvNo = 1001;  // the new curve, above the reader's thousand
  EXPECT_EQ(RecordText(jg.EntLine[1000]), RecordText(expected));
  EXPECT_EQ(RecordText(jg.EntLine[999]), line) << "the original stays";
  ASSERT_EQ(jg.EntN, 3003);
  EXPECT_EQ(jg.EntNo[3000].yn, 4);
  EXPECT_EQ(jg.EntNo[3001].yn, 7);
  EXPECT_EQ(jg.EntNo[3002].yn, 1);
  EXPECT_EQ(jg.EntNo[3002].no, 1000);
}

}  // namespace
