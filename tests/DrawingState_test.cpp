// Tests of the drawing state's life: start values, DataInit as a reset, DataFree, and the
// order-list and attribute bookkeeping that every stored entity goes through.
#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/OutputChecks.h"
#include "tests/support/TestSupport.h"

namespace {

using A = TJGdataTestAccess;

// Every start value that DataInit gives, private fields included.
void ExpectStartValues(TJGdata& jg) {
  testing_support::ExpectAttributeCacheAtStart(jg);
  EXPECT_EQ(A::IPNo(jg), 0);
  EXPECT_EQ(A::Attr(jg), 0);
  EXPECT_EQ(A::CrvNo(jg), 0);
  EXPECT_FALSE(A::CrvFl(jg));
  EXPECT_FALSE(A::DimFl(jg));

  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.Jikukaku, 0.0);
  EXPECT_TRUE(jg.ZumenFile.empty());
  for (double scale : jg.LGrpScale) EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
  EXPECT_EQ(jg.ZumenYsize, 841.0);
  // Slots 1 to 10 are checked; slot 0 is left out, so nothing here fixes its contents.
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(jg.Mojisyu[k].w, 3.0);
    EXPECT_EQ(jg.Mojisyu[k].h, 3.0);
    EXPECT_EQ(jg.Mojisyu[k].d, 0.0);
    EXPECT_EQ(jg.Mojisyu[k].col, 2);
  }
  EXPECT_FALSE(jg.Zusun);
  EXPECT_EQ(jg.AreaX1, 0.0);
  EXPECT_EQ(jg.AreaY1, 0.0);
  EXPECT_EQ(jg.AreaX2, 0.0);
  EXPECT_EQ(jg.AreaY2, 0.0);
  EXPECT_EQ(jg.CurLGrp, 0);
  EXPECT_EQ(jg.CurLay, 0);
  EXPECT_EQ(jg.CurCol, 1);
  EXPECT_EQ(jg.CurLtp, 1);
  EXPECT_EQ(jg.CurWid, 0);
  // The current text type is 1, yet its size and colour start at 2.0 and 1 while slot 1 of the
  // table holds 3.0 and 2. The two sets of defaults are independent, so one can't be derived from
  // the other.
  EXPECT_EQ(jg.CurMjs, 1);
  EXPECT_EQ(jg.CurMjsW, 2.0);
  EXPECT_EQ(jg.CurMjsH, 2.0);
  EXPECT_EQ(jg.CurMjsD, 0.0);
  EXPECT_EQ(jg.CurMjsC, 1);
  EXPECT_TRUE(jg.CurFont.empty());
  // A failed ASSERT returns from this helper only: the checks below are skipped, but the calling
  // test carries on.
  ASSERT_EQ(jg.IPoints.size(), 100u);
  for (const TJwwIndPoint& p : jg.IPoints) {
    EXPECT_FALSE(p.flg);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.sta, 0);
  }
  EXPECT_EQ(jg.IPointN, 0);
  EXPECT_FALSE(jg.WidF);
  // Comparing whole vectors checks length and contents together, so a list that is empty or too
  // short fails too.
  EXPECT_EQ(jg.LGrpStat, std::vector<int>(16, 0));
  EXPECT_EQ(jg.LGrpName, std::vector<String>(16));
  EXPECT_EQ(jg.LayStat, std::vector<int>(256, 0));
  EXPECT_EQ(jg.LayName, std::vector<String>(256));

  // The start value is a unit line from (0, 0) to (1, 0), not an all-zero record; x2, Col and Ltp
  // are the members that start at 1.
  const TJwwEntLine& sun = jg.EntSunLine;
  EXPECT_EQ(sun.att.IPNo, 0);
  EXPECT_EQ(sun.att.LGrp, 0);
  EXPECT_EQ(sun.att.Lay, 0);
  EXPECT_EQ(sun.att.Col, 1);
  EXPECT_EQ(sun.att.Ltp, 1);
  EXPECT_EQ(sun.att.Wid, 0);
  EXPECT_EQ(sun.att.Attr, 0);
  EXPECT_EQ(sun.CrvNo, 0);
  EXPECT_EQ(sun.x1, 0.0);
  EXPECT_EQ(sun.y1, 0.0);
  EXPECT_EQ(sun.x2, 1.0);
  EXPECT_EQ(sun.y2, 0.0);

  // A new entity list needs its counter here and its length in the array below. A failure in
  // either loop shows the value but not which member held it.
  const int counts[] = {jg.EntN,     jg.EntLineN, jg.EntCircN, jg.EntArcN,  jg.EntTextN,
                        jg.EntPntN,  jg.EntMarkN, jg.EntDimN,  jg.EntBlkN,  jg.EntSld2N,
                        jg.EntSld3N, jg.EntSld4N, jg.EntSldCN, jg.EntSldEN, jg.EntSldON,
                        jg.EntSldGN, jg.t_MemN,   jg.t_PLineN, jg.aCol,     jg.aSCol};
  for (int count : counts) EXPECT_EQ(count, 0);
  const size_t lengths[] = {
      jg.EntNo.size(),   jg.EntLine.size(), jg.EntCirc.size(), jg.EntArc.size(),  jg.EntText.size(),
      jg.EntPnt.size(),  jg.EntMark.size(), jg.EntDim.size(),  jg.EntBlk.size(),  jg.EntSld2.size(),
      jg.EntSld3.size(), jg.EntSld4.size(), jg.EntSldC.size(), jg.EntSldE.size(), jg.EntSldO.size(),
      jg.EntSldG.size(), jg.t_Mem.size(),   jg.t_PLine.size()};
  for (size_t length : lengths) EXPECT_EQ(length, 0u);
}

TEST(DrawingStateTest, CreateGivesEveryStartValue) {
  TJGdata jg;
  ExpectStartValues(jg);
  // The colour table is checked here and not in the shared helper, because DataInit keeps it and
  // the helper also runs after a reset.
  for (int value : jg.RGB) EXPECT_EQ(value, 0);
}

TEST(DrawingStateTest, DataInitResetsEverythingButTheColourTable) {
  TJGdata jg;
  // These lines move many members off their start values, so the reset has something to undo. Two
  // of them, "0 0 1 1" and "ci 0 0 5", store entities.
  TJGdataTestAccess::ReadLines(jg, {u"hk 30",         u"hzs 10 20", u"hrgb 1 2 3 4 5 6 7 8",
                                    u"lgA 2",         u"ly5 1",     u"lynWalls",
                                    u"lc10 255",      u"lw3",       u"cn$Font",
                                    u"cn0 3 4 0.5 2", u"cc5",       u"z1",
                                    u"hhp4",          u"pn3",       u"pl",
                                    u"hp5ln 1 2",     u"bz",        u"file=a.jww",
                                    u"0 0 1 1",       u"ci 0 0 5",  u"msg"});
  jg.t_Mem.assign(1000, u"x");
  jg.t_MemN = 1;
  jg.t_PLine.resize(3);
  jg.t_PLineN = 3;
  jg.aCol = 7;
  jg.aSCol = 8;
  A::FlgMbs(jg) = false;
  // Proves the input was really stored; with nothing read, the checks after DataInit would show
  // little.
  ASSERT_EQ(jg.EntN, 2);

  jg.DataInit();

  ExpectStartValues(jg);
  // The first and last values from the hrgb line outlive the reset.
  EXPECT_EQ(jg.RGB[0], 1);
  EXPECT_EQ(jg.RGB[7], 8);
}

TEST(DrawingStateTest, DataFreeReleasesListsAndKeepsCounts) {
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, {u"0 0 1 1", u"ci 0 0 5", u"hk 30"});
  // Capacity 0 shows that the storage itself is given up, which clear() alone would not do. The
  // counts still say 2, 1 and 1, so after this call they must not be used as bounds for indexing
  // the lists.
  jg.DataFree();
  EXPECT_TRUE(jg.EntNo.empty());
  EXPECT_EQ(jg.EntNo.capacity(), 0u);
  EXPECT_EQ(jg.EntLine.capacity(), 0u);
  EXPECT_EQ(jg.LayName.capacity(), 0u);
  EXPECT_EQ(jg.IPoints.capacity(), 0u);
  EXPECT_EQ(jg.EntN, 2);
  EXPECT_EQ(jg.EntLineN, 1);
  EXPECT_EQ(jg.EntCircN, 1);
  EXPECT_EQ(jg.Jikukaku, 30.0);
}

// The order list grows a block of 1000 at a time, at counts 1, 1001, 2001.
TEST(DrawingStateTest, AddEntNoGrowsInBlocksOfAThousand) {
  TJGdata jg;
  // Each count is a running total, not a number to add. EntN is the part in use and size() the
  // allocated length: 1000 entries still fit in 1000, and entry 1001 makes it 2000.
  const struct {
    int count;
    size_t length;
  } steps[] = {{1, 1000}, {999, 1000}, {1000, 1000}, {1001, 2000}, {2000, 2000}, {2001, 3000}};
  int added = 0;
  for (const auto& step : steps) {
    while (added < step.count) {
      TJGdataTestAccess::AddEntNo(jg, added % 15 + 1, added);
      ++added;
    }
    EXPECT_EQ(jg.EntN, step.count);
    EXPECT_EQ(jg.EntNo.size(), step.length) << "after " << step.count;
  }
  // Entries written before a growth must survive it. The yn values cycle through 1 to 15, so entry
  // 1000 holds 1000 % 15 + 1 = 11.
  for (int i = 0; i < added; ++i) {
    EXPECT_EQ(jg.EntNo[static_cast<size_t>(i)].yn, i % 15 + 1);
    EXPECT_EQ(jg.EntNo[static_cast<size_t>(i)].no, i);
  }
}

// A list that was released keeps its count; an entry added after that must still land inside it.
TEST(DrawingStateTest, AddEntNoAfterDataFreeStaysInsideTheList) {
  TJGdata jg;
  for (int i = 0; i < 5; ++i) TJGdataTestAccess::AddEntNo(jg, 1, i);
  jg.DataFree();
  // EntN is still 5 while the list is empty, so the new entry belongs at index 5. Growing only
  // when the count reaches a multiple of 1000 would miss this case.
  TJGdataTestAccess::AddEntNo(jg, 2, 0);
  EXPECT_EQ(jg.EntN, 6);
  // Has to be an ASSERT, since the next check indexes element 5.
  ASSERT_EQ(jg.EntNo.size(), 1000u);
  EXPECT_EQ(jg.EntNo[5].yn, 2);
}

TEST(DrawingStateTest, SetEntAttrCopiesTheWorkingAttributes) {
  TJGdata jg;
  // All seven values differ, so a copy that mixes up two fields is caught.
  A::IPNo(jg) = 4;
  A::LGrp(jg) = 10;
  A::Lay(jg) = 5;
  A::Col(jg) = 6;
  A::Ltp(jg) = 7;
  A::Wid(jg) = 8;
  A::Attr(jg) = 17;
  TJwwEntAttr att;
  TJGdataTestAccess::SetEntAttr(jg, att);
  EXPECT_EQ(att.IPNo, 4);
  EXPECT_EQ(att.LGrp, 10);
  EXPECT_EQ(att.Lay, 5);
  EXPECT_EQ(att.Col, 6);
  EXPECT_EQ(att.Ltp, 7);
  EXPECT_EQ(att.Wid, 8);
  EXPECT_EQ(att.Attr, 17);
  EXPECT_EQ(A::Attr(jg), 17);  // the working attributes stay
  EXPECT_EQ(A::IPNo(jg), 4);
}

TEST(DrawingStateTest, CopyEntAttrCopiesAllSevenFields) {
  TJGdata jg;
  const TJwwEntAttr from{1, 2, 3, 4, 5, 6, 7};
  TJwwEntAttr to;
  // The destination comes first, the source second.
  jg.CopyEntAttr(to, from);
  EXPECT_EQ(to.IPNo, 1);
  EXPECT_EQ(to.LGrp, 2);
  EXPECT_EQ(to.Lay, 3);
  EXPECT_EQ(to.Col, 4);
  EXPECT_EQ(to.Ltp, 5);
  EXPECT_EQ(to.Wid, 6);
  EXPECT_EQ(to.Attr, 7);
}

}  // namespace
