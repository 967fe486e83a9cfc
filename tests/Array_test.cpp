// End to end: the example transform "array" run by the host stand-in on the example's sample
// drawing, which holds every entity kind, Japanese text and two curves. The drawing must come
// back as the example's expected.txt, byte for byte; each entity three times (the original and
// two copies, each moved by the offset once more) with the attributes of its original; each
// curve once per copy as a curve of its own; and a mistyped count must leave the drawing.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/ExampleSession.h"
#include "tests/support/TestSupport.h"

#if defined(M726_HOST_EXE) && defined(M726_ARRAY_EXE)

namespace {

using testing_support::ReadBytes;

class ArrayExample : public ::testing::Test {
 protected:
  testing_support::RunResult Run(const std::vector<std::string>& values) {
    return session.Run(values);
  }
  testing_support::ExampleSession session{M726_SOURCE_DIR, "array", M726_ARRAY_EXE, M726_HOST_EXE};
};

TEST_F(ArrayExample, CopiesEveryKindAndEveryCurve) {
  const auto r = Run({"2", "30,0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  <- h#array 2 30 0\n"), std::string::npos) << r.out;
  EXPECT_EQ(ReadBytes(session.drawing()), ReadBytes(session.exampleFile("expected.txt")));

  TJGdata before, after;
  ASSERT_TRUE(before.OpenTempFile(platform::U16(session.exampleFile("JWC_TEMP.TXT"))));
  ASSERT_TRUE(after.OpenTempFile(session.u16drawing()));
  std::map<int, int> kindsBefore, kindsAfter;
  for (const TJwwEntNo& e : jwwgaibu::EntOrder(before)) ++kindsBefore[e.yn];
  for (const TJwwEntNo& e : jwwgaibu::EntOrder(after)) ++kindsAfter[e.yn];
  ASSERT_EQ(kindsBefore.size(), 15u) << "the sample holds every kind";
  for (const auto& [kind, n] : kindsBefore) EXPECT_EQ(kindsAfter[kind], 3 * n) << kind;

  // Every circle, three times, 30 apart, with its attributes.
  ASSERT_EQ(after.EntCircN, 3);
  for (int k = 0; k < 3; ++k) {
    const TJwwEntCircle& c = after.EntCirc[static_cast<size_t>(k)];
    EXPECT_EQ(c.cx, before.EntCirc[0].cx + 30 * k);
    EXPECT_EQ(c.att.LGrp, before.EntCirc[0].att.LGrp);
    EXPECT_EQ(c.att.Col, before.EntCirc[0].att.Col);
    EXPECT_EQ(c.att.Attr, before.EntCirc[0].att.Attr);
    EXPECT_EQ(after.EntText[static_cast<size_t>(k)].st, before.EntText[0].st);
    EXPECT_EQ(after.EntText[static_cast<size_t>(k)].cn, before.EntText[0].cn);
  }
  // Two curves in the sample: six come back, each of its own lines.
  std::map<int, int> curveSizes;
  for (const TJwwEntLine& l : jwwgaibu::Lines(after)) {
    if (l.CrvNo > 0) ++curveSizes[l.CrvNo];
  }
  EXPECT_EQ(curveSizes.size(), 6u);
  std::multiset<int> sizes;
  for (const auto& [curve, n] : curveSizes) sizes.insert(n);
  EXPECT_EQ(sizes, (std::multiset<int>{2, 2, 2, 3, 3, 3}));
}

TEST_F(ArrayExample, AMistypedValueLeavesTheDrawing) {
  for (const std::vector<std::string>& values : {std::vector<std::string>{"two", "30,0"},
                                                 {"0", "30,0"},
                                                 {"1001", "30,0"},
                                                 {"2.5", "30,0"},
                                                 {"2", "30,y"}}) {
    const std::string drawing = ReadBytes(session.drawing());
    const auto r = Run(values);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  <- hq\n"), std::string::npos) << r.out;
    EXPECT_EQ(ReadBytes(session.drawing()), drawing) << values[0] << " " << values[1];
  }
}

// Copies whose farthest one would reach beyond 1e300 are refused with a comment and "hq"; an
// offset that keeps the farthest copy within it is drawn.
TEST_F(ArrayExample, CopiesBeyondWhatADrawingHoldsAreRefused) {
  const std::string drawing = ReadBytes(session.drawing());
  for (const std::vector<std::string>& values : {std::vector<std::string>{"1000", "1e298,0"},
                                                 {"1", "0,-1e301"},
                                                 {"3", "0,5e299"}}) {
    const auto r = Run(values);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("  <- h#array: not done, the copies would reach beyond 1e300\n  <- hq\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(ReadBytes(session.drawing()), drawing) << values[0] << " " << values[1];
  }
  const auto r = Run({"2", "0,4e299"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  <- h#array 2 0 4E299\n"), std::string::npos) << r.out;
}

// Every record's farthest copy counts, wherever the record stands in the drawing: one near the
// edge refuses the copies though the records after it could be copied. A record that already
// lies beyond 1e300 is no reason to refuse.
TEST_F(ArrayExample, EveryRecordCountsButOneAlreadyBeyondDoesNot) {
  const struct {
    const char* lines;
    bool refused;
  } cases[] = {{"0 9e299 1 9e299\r\n0 0 1 0\r\n", true},
               {"0 0 1 0\r\n0 9e299 1 9e299\r\n", true},
               {"0 2e300 1 2e300\r\n0 0 1 0\r\n", false}};
  for (const auto& c : cases) {
    testing_support::WriteBytes(session.drawing(), std::string("hk 0\r\n") + c.lines);
    const auto r = Run({"1", "0,2e299"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("  <- h#array: not done, the copies would reach beyond 1e300\n") !=
                  std::string::npos,
              c.refused)
        << c.lines << r.out;
    EXPECT_EQ(r.out.find("  <- h#array 1 0 2E299\n") != std::string::npos, !c.refused)
        << c.lines << r.out;
  }
}

}  // namespace

#endif
