// End to end: the example transform "frame" run by the host stand-in on the example's sample
// drawing, which holds every entity kind and Japanese text. The drawing must come back as the
// example's expected.txt, byte for byte: everything as it was, then a rectangle around the
// library's extent with the margin, as one polyline; a mistyped or negative margin leaves the
// drawing as it was.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/ExampleSession.h"
#include "tests/support/TestSupport.h"

#if defined(M726_HOST_EXE) && defined(M726_FRAME_EXE)

namespace {

using testing_support::ReadBytes;

class FrameExample : public ::testing::Test {
 protected:
  testing_support::RunResult Run(const std::vector<std::string>& values) {
    return session.Run(values);
  }
  testing_support::ExampleSession session{M726_SOURCE_DIR, "frame", M726_FRAME_EXE, M726_HOST_EXE};
};

TEST_F(FrameExample, DrawsARectangleAroundTheExtentWithTheMargin) {
  const auto r = Run({"5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(session.drawing()), ReadBytes(session.exampleFile("expected.txt")));

  TJGdata before, after;
  ASSERT_TRUE(before.OpenTempFile(platform::U16(session.exampleFile("JWC_TEMP.TXT"))));
  ASSERT_TRUE(after.OpenTempFile(session.u16drawing()));
  const jwwgaibu::Box box = jwwgaibu::Extent(before);
  ASSERT_EQ(after.EntN, before.EntN + 4);
  ASSERT_EQ(after.EntLineN, before.EntLineN + 4);
  const TJwwEntLine& first = after.EntLine[before.EntLineN];
  EXPECT_EQ(first.x1, box.x1 - 5);
  EXPECT_EQ(first.y1, box.y1 - 5);
  EXPECT_EQ(first.x2, box.x2 + 5);
  EXPECT_EQ(after.EntLine[before.EntLineN + 1].y2, box.y2 + 5);
  EXPECT_GT(first.CrvNo, 0) << "one polyline";
  EXPECT_EQ(after.EntLine[after.EntLineN - 1].CrvNo, first.CrvNo);
  // The extent of the framed drawing is the frame.
  const jwwgaibu::Box framed = jwwgaibu::Extent(after);
  EXPECT_EQ(framed.x1, box.x1 - 5);
  EXPECT_EQ(framed.y2, box.y2 + 5);
}

TEST_F(FrameExample, AMistypedOrNegativeMarginLeavesTheDrawing) {
  for (const std::string margin : {"5x", "-1", "abc"}) {
    const std::string drawing = ReadBytes(session.drawing());
    const auto r = Run({margin});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  <- hq\n"), std::string::npos) << r.out;
    EXPECT_EQ(ReadBytes(session.drawing()), drawing) << margin;
  }
}

// A margin that would take the frame beyond 1e300 is refused with a comment and "hq".
TEST_F(FrameExample, AMarginBeyondWhatADrawingHoldsIsRefused) {
  const std::string drawing = ReadBytes(session.drawing());
  const auto r = Run({"1e301"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  <- h#frame: not done, the frame would reach beyond 1e300\n  <- hq\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(ReadBytes(session.drawing()), drawing);
}

// The frame's far side counts as much as its near one: a drawing off to the right or to the top,
// whose margin keeps the left and lower sides within 1e300, is refused as well.
TEST_F(FrameExample, AFrameWhoseFarSideWouldLeaveIsRefused) {
  for (const std::string line : {"1e299 0 5e299 0", "0 1e299 0 5e299"}) {
    SCOPED_TRACE(line);
    const std::string drawing =
        "\xEF\xBB\xBFhk 0\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw0\r\n" + std::string(line) + "\r\n";
    testing_support::WriteBytes(session.drawing(), drawing);
    const auto r = Run({"6e299"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  <- h#frame: not done, the frame would reach beyond 1e300\n  <- hq\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(ReadBytes(session.drawing()), drawing);
  }
}

}  // namespace

#endif
