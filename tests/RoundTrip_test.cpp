// Round trip of a drawing through the exchange file: read a host file holding every entity
// kind, write all entities back with S_EntAll (or S_EntAllp), save, and read the saved lines
// again after the same header lines. The entities must come back the same, in the same order,
// with the attributes the host lines carry for their kind.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::Cp932;
using testing_support::CrLf;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// Goes in front of kEntities for the first read and in front of the saved lines for the second, so
// both reads start from the same attribute lines; a change here reaches both sides of the
// comparison.
const std::vector<std::string> kHeader = {
    "hk 0",
    "hcw 1 2 3 4 5 6 7 8 9 10",
    "hch 1 2 3 4 5 6 7 8 9 10",
    "hcd 0 0 0 0 0 0 0 0 0 0.5",
    "hcc 1 2 3 4 5 6 7 8 9 1",
    "lg2",
    "ly3",
    "lc1",
    "lt1",
    "lw1",
    "cn1",
};

// One entity of every kind, with attribute lines between them as the host writes them.
const std::vector<std::string> kEntities = {
    "bz",
    "lg1",
    "ly2",
    "lc3",
    "lt4",
    "lw5",
    "z1",
    "hhp4",
    "0 0 100 0",
    "ch 0 0 10 0 \"default font",
    "pl",
    "0 0 10 0",
    "10 0 10 10",
    "#",
    "ci 5 5 3",
    "lt2",
    "ci 5 5 3 0 90 1 30",
    "cn3",
    "cc4",
    "cn\"$MS Gothic",
    "ch 0 0 10 0 \"AB CD",
    "cn0 2.5 3 0.5 6",
    "cs 1 1 0 10 \"vertical",
    "pn4",
    "pt 1 2",
    "pt 3 4 2 45 5",
    "lw7",
    "lyA",
    "msg",
    "0 0 100 0",
    "cs 50 5 10 0 \"100",
    "BL 10 20 door",
    "lc10 255",
    "sl 0 0 5 5",
    "lc10 65280",
    "sl 0 0 1 0 1 1",
    "lc6",
    "z5",
    "sl 0 0 1 0 1 1 0 1",
    "sc 0 0 5 1 0 0 360 5",
    "lw9",
    "se 0 0 5 1 0 0 360 100",
    "lgF",
    "so 0 0 5 1 0 0 360 4",
    "z2",
    "z4",
    "sg 0 0 5 1 0 0 360 4",
    "cn1",
    "c2 1 2 3 4 \"last",
};

// Which attributes the host lines carry for each kind: layer group, layer and marks always;
// the rest only where the writer sends its line.
struct Carried {
  // Each flag switches one comparison in ExpectSameAttr; false lets Col, Ltp or Wid differ between
  // the two reads without a failure.
  bool col, ltp, wid;
};

// The argument is the kind number yn of an order entry. Kind 7 falls to the default too, but
// ExpectSameEntity does not use that result: it passes its own flags for the dimension and for its
// line.
Carried CarriedBy(int yn) {
  switch (yn) {
    case 1:
    case 2:
    case 3:
      return {true, true, true};
    case 4:
      return {true, false, false};  // the text colour
    case 5:
    case 6:
      return {true, false, true};
    case 9:
    case 13:
      // Kinds 9 and 13 are taken from EntSld2 and EntSldE. These two solids have their width
      // compared, while 10, 11, 12, 14 and 15 take the default.
      return {true, false, true};
    default:
      return {true, false, false};  // the other solids; dimensions compare their parts
  }
}

void ExpectSameAttr(const TJwwEntAttr& a, const TJwwEntAttr& b, Carried c, const std::string& at) {
  EXPECT_EQ(a.LGrp, b.LGrp) << at;
  EXPECT_EQ(a.Lay, b.Lay) << at;
  EXPECT_EQ(a.Attr, b.Attr) << at;
  if (c.col) {
    EXPECT_EQ(a.Col, b.Col) << at;
  }
  if (c.ltp) {
    EXPECT_EQ(a.Ltp, b.Ltp) << at;
  }
  if (c.wid) {
    EXPECT_EQ(a.Wid, b.Wid) << at;
  }
}

// Compares the colour itself because the text inside a dimension comes here without a call of
// ExpectSameAttr; the group, layer and marks of that inner text are not compared.
void ExpectSameText(const TJwwEntText& a, const TJwwEntText& b, const std::string& at) {
  EXPECT_EQ(a.att.Col, b.att.Col) << at;
  EXPECT_EQ(a.no, b.no) << at;
  EXPECT_EQ(a.cc, b.cc) << at;
  EXPECT_EQ(a.cn, b.cn) << at;
  // Equality is exact, so a number such as 2.5 must be written with enough digits to read back as
  // the same double. The outer parentheses keep the commas inside the braces from splitting the
  // macro's arguments.
  EXPECT_EQ((std::vector<double>{a.mw, a.mh, a.md, a.x1, a.y1, a.x2, a.y2}),
            (std::vector<double>{b.mw, b.mh, b.md, b.x1, b.y1, b.x2, b.y2}))
      << at;
  EXPECT_EQ(a.fo, b.fo) << at;
  EXPECT_EQ(a.st, b.st) << at;
}

// Color is compared only beside colour number 10. kEntities sets lc10 before each of its first two
// solids and lc6 before the rest, which skip this check. ExpectSameAttr has compared Col already,
// so looking at `a` alone is enough.
template <class T>
void ExpectSolidColour(const T& a, const T& b, const std::string& at) {
  if (a.att.Col == 10) {
    EXPECT_EQ(a.Color, b.Color) << at;
  }
}

// Compares entity `i` of `a` (block insertions skipped) with entity `j` of `b`.
void ExpectSameEntity(const TJGdata& a, int i, const TJGdata& b, int j) {
  const TJwwEntNo ea = a.EntNo[static_cast<size_t>(i)];
  const TJwwEntNo eb = b.EntNo[static_cast<size_t>(j)];
  const std::string at = "entity " + std::to_string(i) + " of kind " + std::to_string(ea.yn);
  // The switch below picks the arrays from ea.yn alone, so a differing kind must stop here: eb.no
  // would index an array it does not belong to. The return ends this function only; the caller's
  // loop goes on with the next pair.
  ASSERT_EQ(ea.yn, eb.yn) << at;
  // `no` is an index into the array of the entity's own kind, not a place in the drawing order, so
  // each side needs its own.
  const auto na = static_cast<size_t>(ea.no);
  const auto nb = static_cast<size_t>(eb.no);
  const Carried c = CarriedBy(ea.yn);
  switch (ea.yn) {
    case 1: {
      const auto &x = a.EntLine[na], &y = b.EntLine[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      EXPECT_EQ((std::vector<double>{x.x1, x.y1, x.x2, x.y2}),
                (std::vector<double>{y.x1, y.y1, y.x2, y.y2}))
          << at;
      break;
    }
    case 2: {
      const auto &x = a.EntCirc[na], &y = b.EntCirc[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      EXPECT_EQ((std::vector<double>{x.cx, x.cy, x.cr}), (std::vector<double>{y.cx, y.cy, y.cr}));
      break;
    }
    case 3: {
      const auto &x = a.EntArc[na], &y = b.EntArc[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      EXPECT_EQ((std::vector<double>{x.cx, x.cy, x.cr, x.sa, x.ea, x.he, x.ka}),
                (std::vector<double>{y.cx, y.cy, y.cr, y.sa, y.ea, y.he, y.ka}));
      break;
    }
    case 4: {
      const auto &x = a.EntText[na], &y = b.EntText[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      ExpectSameText(x, y, at);
      break;
    }
    case 5: {
      const auto &x = a.EntPnt[na], &y = b.EntPnt[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      EXPECT_EQ((std::vector<double>{x.px, x.py}), (std::vector<double>{y.px, y.py}));
      break;
    }
    case 6: {
      const auto &x = a.EntMark[na], &y = b.EntMark[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      EXPECT_EQ((std::vector<double>{x.px, x.py, x.bai, x.ang}),
                (std::vector<double>{y.px, y.py, y.bai, y.ang}));
      EXPECT_EQ(x.cod, y.cod);
      break;
    }
    case 7: {
      const auto &x = a.EntDim[na], &y = b.EntDim[nb];
      // Colour, line type and width of the dimension itself are left out; its line part is
      // compared with all three, its text part by ExpectSameText.
      ExpectSameAttr(x.att, y.att, {false, false, false}, at);
      ExpectSameAttr(x.lin.att, y.lin.att, {true, true, true}, at + " line");
      EXPECT_EQ((std::vector<double>{x.lin.x1, x.lin.y1, x.lin.x2, x.lin.y2}),
                (std::vector<double>{y.lin.x1, y.lin.y1, y.lin.x2, y.lin.y2}));
      ExpectSameText(x.txt, y.txt, at + " text");
      break;
    }
    case 9: {
      const auto &x = a.EntSld2[na], &y = b.EntSld2[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      ExpectSolidColour(x, y, at);
      EXPECT_EQ((std::vector<double>{x.x1, x.y1, x.x2, x.y2}),
                (std::vector<double>{y.x1, y.y1, y.x2, y.y2}));
      break;
    }
    case 10: {
      const auto &x = a.EntSld3[na], &y = b.EntSld3[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      ExpectSolidColour(x, y, at);
      EXPECT_EQ((std::vector<double>{x.x1, x.y1, x.x2, x.y2, x.x3, x.y3}),
                (std::vector<double>{y.x1, y.y1, y.x2, y.y2, y.x3, y.y3}));
      break;
    }
    case 11: {
      const auto &x = a.EntSld4[na], &y = b.EntSld4[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      ExpectSolidColour(x, y, at);
      EXPECT_EQ((std::vector<double>{x.x1, x.y1, x.x2, x.y2, x.x3, x.y3, x.x4, x.y4}),
                (std::vector<double>{y.x1, y.y1, y.x2, y.y2, y.x3, y.y3, y.x4, y.y4}));
      break;
    }
    case 12:
    case 13: {
      // The conditional evaluates just the chosen element, so the index is not used on the array
      // of the other kind.
      const auto& x = ea.yn == 12 ? a.EntSldC[na] : a.EntSldE[na];
      const auto& y = ea.yn == 12 ? b.EntSldC[nb] : b.EntSldE[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      ExpectSolidColour(x, y, at);
      EXPECT_EQ((std::vector<double>{x.cx, x.cy, x.cr, x.he, x.ka, x.sa, x.da}),
                (std::vector<double>{y.cx, y.cy, y.cr, y.he, y.ka, y.sa, y.da}));
      EXPECT_EQ(x.fl, y.fl);
      break;
    }
    case 14:
    case 15: {
      const auto& x = ea.yn == 14 ? a.EntSldO[na] : a.EntSldG[na];
      const auto& y = ea.yn == 14 ? b.EntSldO[nb] : b.EntSldG[nb];
      ExpectSameAttr(x.att, y.att, c, at);
      ExpectSolidColour(x, y, at);
      EXPECT_EQ((std::vector<double>{x.cx, x.cy, x.cr, x.he, x.ka, x.sa, x.da, x.ri}),
                (std::vector<double>{y.cx, y.cy, y.cr, y.he, y.ka, y.sa, y.da, y.ri}));
      break;
    }
    // Kind 8, the block insertion, would end here too, so callers pass positions filtered by
    // Written. A kind without a case fails instead of passing unchecked.
    default:
      ADD_FAILURE() << at;
  }
}

class RoundTripTest : public ::testing::Test {
 protected:
  // Reads the host file, writes every entity back, saves, and reads the header plus the saved
  // lines into `again`.
  void RoundTrip(bool withCurves) {
    std::vector<std::string> lines = kHeader;
    lines.insert(lines.end(), kEntities.begin(), kEntities.end());
    WriteBytes(dir.file("JWC_TEMP.TXT"), Cp932(CrLf(lines)));
    ASSERT_TRUE(first.OpenTempFile(dir.u16file("JWC_TEMP.TXT")));
    first.S_Init();
    if (withCurves) {
      // The tests expect everything but the block insertion back, so -1 in all eight arguments
      // must hold no other entity back.
      first.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      first.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    // The output replaces the host file under the same name; `first` stays in memory as the
    // expected side of the comparison.
    ASSERT_TRUE(first.SaveTempFile(dir.u16file("JWC_TEMP.TXT")));
    const std::string saved = ReadBytes(dir.file("JWC_TEMP.TXT"));
    // Only the header is encoded here. The saved part is joined as raw bytes, so the second read
    // sees exactly what SaveTempFile wrote.
    WriteBytes(dir.file("again.txt"), Cp932(CrLf(kHeader)) + saved);
    ASSERT_TRUE(again.OpenTempFile(dir.u16file("again.txt")));
  }

  // The order positions of `jg` without block insertions.
  static std::vector<int> Written(const TJGdata& jg) {
    std::vector<int> positions;
    for (int i = 0; i < jg.EntN; ++i) {
      if (jg.EntNo[static_cast<size_t>(i)].yn != 8) positions.push_back(i);
    }
    return positions;
  }

  TempDir dir;
  TJGdata first;
  TJGdata again;
};

TEST_F(RoundTripTest, EntAllGivesTheSameEntitiesInTheSameOrder) {
  RoundTrip(false);
  EXPECT_EQ(first.EntBlkN, 1);
  // The two lines between pl and # count singly, the three msg lines make one dimension, and the
  // BL line is included, which leaves nineteen to come back.
  EXPECT_EQ(first.EntN, 20);
  EXPECT_TRUE(again.Zusun);
  const std::vector<int> positions = Written(first);
  ASSERT_EQ(again.EntN, static_cast<int>(positions.size()));
  // The size check above keeps positions[j] in range. The block insertion stands at position 11 of
  // `first`, so j = 11 is paired with i = 12, and each later pair is shifted by one as well.
  for (int j = 0; j < again.EntN; ++j) ExpectSameEntity(first, positions[j], again, j);
  // Curve lines come back as single lines.
  for (int j = 0; j < again.EntLineN; ++j)
    EXPECT_EQ(again.EntLine[static_cast<size_t>(j)].CrvNo, 0);
  EXPECT_EQ(again.CurLGrp, first.CurLGrp);
}

TEST_F(RoundTripTest, EntAllpWritesTheCurveAfterEverythingElse) {
  RoundTrip(true);
  std::vector<int> positions;
  std::vector<int> curve;
  for (int i : Written(first)) {
    const TJwwEntNo e = first.EntNo[static_cast<size_t>(i)];
    // The kind is tested first because e.no is an index into EntLine only for kind 1.
    const bool inCurve = e.yn == 1 && first.EntLine[static_cast<size_t>(e.no)].CrvNo > 0;
    (inCurve ? curve : positions).push_back(i);
  }
  ASSERT_EQ(curve.size(), 2u);
  // The curve lines, at positions 2 and 3 of `first`, move behind the seventeen other entities and
  // are expected at 17 and 18 of `again`.
  positions.insert(positions.end(), curve.begin(), curve.end());
  ASSERT_EQ(again.EntN, static_cast<int>(positions.size()));
  for (int j = 0; j < again.EntN; ++j) ExpectSameEntity(first, positions[j], again, j);
  const TJwwEntLine& last = again.EntLine[static_cast<size_t>(again.EntLineN - 1)];
  // ExpectSameEntity does not look at CrvNo, so the curve is checked here: its number may change,
  // but it must be above 0 and shared by the last two lines.
  EXPECT_GT(last.CrvNo, 0);
  EXPECT_EQ(again.EntLine[static_cast<size_t>(again.EntLineN - 2)].CrvNo, last.CrvNo);
}

}  // namespace
