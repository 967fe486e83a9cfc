// End to end: the example transform "mirror" run by the host stand-in on the example's sample
// drawing, which holds every entity kind and Japanese text. The drawing must come back as the
// example's expected.txt, byte for byte; each entity where it stood; mirrored twice about the
// same line, it is the drawing it was; and points that make no line leave the drawing as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/ExampleSession.h"
#include "tests/support/TestSupport.h"

#if defined(M726_HOST_EXE) && defined(M726_MIRROR_EXE)

namespace {

using testing_support::ReadBytes;

class MirrorExample : public ::testing::Test {
 protected:
  testing_support::RunResult Run(const std::vector<std::string>& values) {
    return session.Run(values);
  }
  testing_support::ExampleSession session{M726_SOURCE_DIR, "mirror", M726_MIRROR_EXE,
                                          M726_HOST_EXE};
};

TEST_F(MirrorExample, MirrorsEveryKindAboutTheLineAndKeepsTheOrder) {
  const auto r = Run({"50,0", "50,1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  <- h#mirror 50 0 50 1\n"), std::string::npos) << r.out;
  EXPECT_EQ(ReadBytes(session.drawing()), ReadBytes(session.exampleFile("expected.txt")));

  TJGdata before, after;
  ASSERT_TRUE(before.OpenTempFile(platform::U16(session.exampleFile("JWC_TEMP.TXT"))));
  ASSERT_TRUE(after.OpenTempFile(session.u16drawing()));
  ASSERT_EQ(after.EntN, before.EntN);
  // Block insertions come first (the write-back leaves them out); the rest keeps its order.
  std::vector<int> kindsBefore, kindsAfter;
  for (const TJwwEntNo& e : jwwgaibu::EntOrder(before)) {
    if (e.yn != 8) kindsBefore.push_back(e.yn);
  }
  for (const TJwwEntNo& e : jwwgaibu::EntOrder(after)) {
    if (e.yn != 8) kindsAfter.push_back(e.yn);
  }
  EXPECT_EQ(kindsAfter, kindsBefore);
  EXPECT_EQ(after.EntLine[0].x1, 100 - before.EntLine[0].x1);
  EXPECT_EQ(after.EntBlk[0].px, 100 - before.EntBlk[0].px);
  EXPECT_EQ(after.EntLine[after.EntLineN - 1].CrvNo, 1) << "the curve stays a curve";
}

TEST_F(MirrorExample, MirroringTwiceGivesTheDrawingBack) {
  ASSERT_EQ(Run({"50,0", "50,1"}).exitCode, 0);
  ASSERT_EQ(Run({"50,0", "50,1"}).exitCode, 0);
  TJGdata before, after;
  ASSERT_TRUE(before.OpenTempFile(platform::U16(session.exampleFile("JWC_TEMP.TXT"))));
  ASSERT_TRUE(after.OpenTempFile(session.u16drawing()));
  EXPECT_EQ(after.EntText[0].x1, before.EntText[0].x1);
  EXPECT_NEAR(after.EntText[0].y1, before.EntText[0].y1, 1e-12);
  EXPECT_NEAR(after.EntText[0].x2, before.EntText[0].x2, 1e-12);
  EXPECT_EQ(after.EntArc[0].sa, before.EntArc[0].sa);
  EXPECT_EQ(after.EntArc[0].ea, before.EntArc[0].ea);
  EXPECT_EQ(after.EntSldC[0].da, before.EntSldC[0].da);
  EXPECT_EQ(after.EntMark[0].ang, before.EntMark[0].ang);
}

TEST_F(MirrorExample, PointsThatMakeNoLineLeaveTheDrawing) {
  for (const std::vector<std::string>& values :
       {std::vector<std::string>{"1,1", "1,1"}, {"a,0", "0,1"}, {"0,0", "0,1x"}}) {
    const std::string drawing = ReadBytes(session.drawing());
    const auto r = Run(values);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  <- hq\n"), std::string::npos) << r.out;
    EXPECT_EQ(ReadBytes(session.drawing()), drawing) << values[0];
  }
}

// A line so far out that the mirrored drawing would reach beyond 1e300 is refused with a
// comment and "hq": the drawing stays as it was.
TEST_F(MirrorExample, ALineBeyondWhatADrawingHoldsIsRefused) {
  const std::string drawing = ReadBytes(session.drawing());
  const auto r = Run({"1e300,0", "1e300,1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  <- h#mirror: not done, the drawing would reach beyond 1e300\n"
                       "  <- hq\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(ReadBytes(session.drawing()), drawing);
}

}  // namespace

#endif
