// End to end: the example transform "scale" run by the host stand-in on the example's sample
// drawing, which holds every entity kind and Japanese text. The drawing must come back as the
// example's expected.txt, byte for byte (the file that the examples project's own test compares
// with); every point scaled about the base point, radii and text sizes scaled, a text of
// character kind 1..10 written as kind 0 so that its new size survives; and a mistyped factor
// must leave the drawing as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/ExampleSession.h"
#include "tests/support/TestSupport.h"

#if defined(M726_HOST_EXE) && defined(M726_SCALE_EXE)

namespace {

using testing_support::ReadBytes;

class ScaleExample : public ::testing::Test {
 protected:
  testing_support::RunResult Run(const std::vector<std::string>& values) {
    return session.Run(values);
  }
  testing_support::ExampleSession session{M726_SOURCE_DIR, "scale", M726_SCALE_EXE, M726_HOST_EXE};
};

TEST_F(ScaleExample, ScalesEveryKindAboutThePoint) {
  const auto r = Run({"2", "10,20"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  <- h#scale 2 10 20\n"), std::string::npos) << r.out;
  EXPECT_EQ(ReadBytes(session.drawing()), ReadBytes(session.exampleFile("expected.txt")));

  TJGdata before, after;
  ASSERT_TRUE(before.OpenTempFile(platform::U16(session.exampleFile("JWC_TEMP.TXT"))));
  ASSERT_TRUE(after.OpenTempFile(session.u16drawing()));
  ASSERT_EQ(after.EntN, before.EntN);
  for (int kind = 1; kind <= 15; ++kind) {
    bool found = false;
    for (const TJwwEntNo& e : jwwgaibu::EntOrder(before)) found = found || e.yn == kind;
    EXPECT_TRUE(found) << "the sample holds kind " << kind;
  }
  auto x = [](double v) { return 10 + (v - 10) * 2; };
  auto y = [](double v) { return 20 + (v - 20) * 2; };
  const TJwwEntArc& a0 = before.EntArc[0];
  const TJwwEntArc& a1 = after.EntArc[0];
  EXPECT_EQ(a1.cx, x(a0.cx));
  EXPECT_EQ(a1.cy, y(a0.cy));
  EXPECT_EQ(a1.cr, 2 * a0.cr);
  EXPECT_EQ(a1.sa, a0.sa);
  // The text of character kind 3 (3 x 3 from the host's table) comes back as kind 0, 6 x 6, in
  // the kind's colour; its direction stays.
  const TJwwEntText& t0 = before.EntText[0];
  const TJwwEntText& t1 = after.EntText[0];
  EXPECT_EQ(t0.cn, 3);
  EXPECT_EQ(t1.cn, 0);
  EXPECT_EQ(t1.mw, 2 * t0.mw);
  EXPECT_EQ(t1.mh, 2 * t0.mh);
  EXPECT_EQ(t1.att.Col, t0.att.Col);
  EXPECT_EQ(t1.x1, x(t0.x1));
  EXPECT_EQ(t1.y1, y(t0.y1));
  EXPECT_EQ(t1.x2, t0.x2);
  EXPECT_EQ(t1.st, t0.st);
  EXPECT_EQ(after.EntText[1].mh, 2 * before.EntText[1].mh) << "a free-size text";
  EXPECT_EQ(after.EntDim[0].lin.x2, x(before.EntDim[0].lin.x2));
  EXPECT_EQ(after.EntSldO[0].ri, 2 * before.EntSldO[0].ri);
  EXPECT_EQ(after.EntMark[0].bai, 2 * before.EntMark[0].bai);
  EXPECT_EQ(after.EntBlk[0].px, x(before.EntBlk[0].px));
  EXPECT_EQ(after.EntLine[after.EntLineN - 1].CrvNo, 1) << "the curve stays a curve";
}

TEST_F(ScaleExample, AMistypedValueLeavesTheDrawing) {
  for (const std::vector<std::string>& values :
       {std::vector<std::string>{"2x", "0,0"}, {"0", "0,0"}, {"-1", "0,0"}, {"2", "a,0"}}) {
    const std::string drawing = ReadBytes(session.drawing());
    const auto r = Run(values);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  <- hq\n"), std::string::npos) << r.out;
    EXPECT_EQ(ReadBytes(session.drawing()), drawing) << values[0] << " " << values[1];
  }
}

// A factor that would take the drawing beyond 1e300 is refused with a comment and "hq": the
// drawing stays as it was, with no INF written into it.
TEST_F(ScaleExample, AFactorBeyondWhatADrawingHoldsIsRefused) {
  const std::string drawing = ReadBytes(session.drawing());
  const auto r = Run({"1e300", "0,0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  <- h#scale: not done, the drawing would reach beyond 1e300\n  <- hq\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(ReadBytes(session.drawing()), drawing);
}

}  // namespace

#endif
