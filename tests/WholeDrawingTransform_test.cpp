// The whole drawing's transforms (Move, Rotate, Scale, Mirror) are done whole or not at all:
// values of their own that are not finite, or a result that would take a drawable record of any
// kind beyond 1e300 (or to INF or NAN), give false and leave every record as it was; records that
// were not drawable before are carried along and refuse nothing.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntViews.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

void Read(TJGdata& jg, const std::vector<std::string>& lines) {
  std::vector<String> u16;
  for (const std::string& l : lines) u16.push_back(platform::U16(l));
  TJGdataTestAccess::ReadLines(jg, u16);
}

// Every record as S_EntAll writes it: two states that write the same lines hold the same values.
std::string Written(TJGdata& jg) {
  jg.StopJwwGaibu();
  jg.S_Init();
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  std::string out;
  for (const String& line : jwwgaibu::OutputLines(jg)) out += platform::U8(line) + "\n";
  jg.StopJwwGaibu();
  return out;
}

using WholeTransform = std::function<bool(TJGdata&)>;

struct TransformCase {
  const char* name;
  WholeTransform transform;
};

// One record of each kind with a value (a point, a radius, a flatness's axis, a text's size, a
// mark's scale, an inner radius) at 1e299: scaled by 2 it stays drawable, by 20 it does not.
const std::vector<std::vector<std::string>> kFarRecords = {
    {"0 0 1e299 0"},
    {"ci 1e299 0 1"},
    {"ci 0 0 1e299"},
    {"ci 0 0 1e200 0 90 1e99 0"},
    {"cn0 1 1 0 1", "ch 1e299 0 1 0 \"ab"},
    {"cn0 1e299 1 0 1", "ch 0 0 1 0 \"a"},
    {"pt 0 1e299"},
    {"pt 0 0 1e299 0 1"},
    {"msg", "0 0 1e299 0", "cs 0 0 1 0 \"1"},
    {"msg", "0 0 1 0", "cs 0 1e299 1 0 \"1"},
    {"BL 1e299 0 door"},
    {"sl 0 0 1e299 5"},
    {"sl 0 0 1 0 1e299 1"},
    {"sl 0 0 1 0 1 1 0 1e299"},
    {"sc 0 0 1e299 1 0 0 90 5"},
    {"se 1e299 0 5 1 0 0 90 100"},
    {"so 0 0 10 1 0 0 90 1e299"},
    {"sg 0 0 1e200 1e99 0 0 90 4"},
};

TEST(WholeDrawingTransform, AResultBeyondWhatADrawingHoldsChangesNothing) {
  for (const auto& lines : kFarRecords) {
    SCOPED_TRACE(lines.back());
    // A small line beside it, which alone could be scaled.
    std::vector<std::string> drawing = {"0 0 10 0"};
    drawing.insert(drawing.end(), lines.begin(), lines.end());
    TJGdata jg;
    Read(jg, drawing);
    ASSERT_EQ(jg.EntN, 2);
    const std::string before = Written(jg);
    EXPECT_FALSE(jwwgaibu::Scale(jg, 0, 0, 20));
    EXPECT_EQ(Written(jg), before);
    EXPECT_TRUE(jwwgaibu::Scale(jg, 0, 0, 2));
    EXPECT_NE(Written(jg), before);
  }
}

TEST(WholeDrawingTransform, EachTransformRefusesWhatWouldLeaveTheDrawableValues) {
  const TransformCase cases[] = {
      {"a move past 1e300", [](TJGdata& jg) { return jwwgaibu::Move(jg, 5e299, 0); }},
      {"a move down past -1e300", [](TJGdata& jg) { return jwwgaibu::Move(jg, 0, -1e300); }},
      {"a half turn about a far point",
       [](TJGdata& jg) { return jwwgaibu::Rotate(jg, 1e300, 0, 180); }},
      {"a scale by 1e300", [](TJGdata& jg) { return jwwgaibu::Scale(jg, 0, 0, 1e300); }},
      {"a negative scale about a far point",
       [](TJGdata& jg) { return jwwgaibu::Scale(jg, 0, 6e299, -1); }},
      {"a mirror about a far line",
       [](TJGdata& jg) { return jwwgaibu::Mirror(jg, 6e299, 0, 6e299, 1); }},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    Read(jg, {"6e299 0 6e299 1e10", "ci 0 -1e299 5"});
    const std::string before = Written(jg);
    EXPECT_FALSE(c.transform(jg));
    EXPECT_EQ(Written(jg), before);
  }
}

TEST(WholeDrawingTransform, ValuesOfTheTransformThatAreNotFiniteChangeNothing) {
  const TransformCase cases[] = {
      {"move dx", [](TJGdata& jg) { return jwwgaibu::Move(jg, kInf, 0); }},
      {"move dy", [](TJGdata& jg) { return jwwgaibu::Move(jg, 0, kNaN); }},
      {"rotate cx", [](TJGdata& jg) { return jwwgaibu::Rotate(jg, kNaN, 0, 90); }},
      {"rotate cy", [](TJGdata& jg) { return jwwgaibu::Rotate(jg, 0, -kInf, 90); }},
      {"rotate angle", [](TJGdata& jg) { return jwwgaibu::Rotate(jg, 0, 0, kInf); }},
      {"scale cx", [](TJGdata& jg) { return jwwgaibu::Scale(jg, kInf, 0, 2); }},
      {"scale cy", [](TJGdata& jg) { return jwwgaibu::Scale(jg, 0, kNaN, 2); }},
      {"scale factor", [](TJGdata& jg) { return jwwgaibu::Scale(jg, 0, 0, kNaN); }},
      {"mirror x1", [](TJGdata& jg) { return jwwgaibu::Mirror(jg, kNaN, 0, 0, 1); }},
      {"mirror y1", [](TJGdata& jg) { return jwwgaibu::Mirror(jg, 0, kInf, 0, 1); }},
      {"mirror x2", [](TJGdata& jg) { return jwwgaibu::Mirror(jg, 0, 0, kInf, 1); }},
      {"mirror y2", [](TJGdata& jg) { return jwwgaibu::Mirror(jg, 0, 0, 0, kNaN); }},
      {"apply",
       [](TJGdata& jg) { return jwwgaibu::Apply(jwwgaibu::Transform::Rotating(0, 0, kNaN), jg); }},
  };
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& lines : std::vector<std::vector<std::string>>{{}, {"0 0 10 0", "ci 0 0 5"}}) {
      TJGdata jg;
      Read(jg, lines);
      const std::string before = Written(jg);
      EXPECT_FALSE(c.transform(jg));
      EXPECT_EQ(Written(jg), before);
    }
  }
}

TEST(WholeDrawingTransform, RecordsNotDrawableBeforeAreCarriedAlong) {
  // Already beyond 1e300, the first line is scaled with the rest; the second line decides.
  TJGdata jg;
  Read(jg, {"1e301 0 0 0", "0 0 10 0"});
  EXPECT_TRUE(jwwgaibu::Scale(jg, 0, 0, 2));
  EXPECT_EQ(jg.EntLine[0].x1, 2e301);
  EXPECT_EQ(jg.EntLine[1].x2, 20.0);
  // Even to infinity: the writer spells it as it always has.
  EXPECT_TRUE(jwwgaibu::Scale(jg, 0, 0, 1e10));
  EXPECT_TRUE(std::isinf(jg.EntLine[0].x1));
  EXPECT_EQ(Written(jg), "lg0\nly0\nlc1\nlt1\nINF 0 0 0\n0 0 200000000000 0\n");

  // A dimension's text beyond 1e300 does not hold its line back, nor its line its text.
  TJGdata dims;
  Read(dims, {"msg", "0 0 10 0", "cs 0 1e301 1 0 \"1", "msg", "1e301 0 0 0", "cs 5e299 0 1 0 \"2"});
  EXPECT_TRUE(jwwgaibu::Move(dims, 1, 0));
  EXPECT_EQ(dims.EntDim[0].lin.x2, 11.0);
  EXPECT_EQ(dims.EntDim[1].txt.x1, 5e299 + 1);
  const std::string before = Written(dims);
  EXPECT_FALSE(jwwgaibu::Move(dims, 6e299, 0));  // the second text would leave
  EXPECT_EQ(Written(dims), before);
}

TEST(WholeDrawingTransform, TransformsWithinTheDrawableValuesAreDone) {
  TJGdata jg;
  Read(jg, {"-1e300 0 1e300 5", "ci 0 0 5"});
  EXPECT_TRUE(jwwgaibu::Move(jg, 0, 1));
  EXPECT_TRUE(jwwgaibu::Rotate(jg, 0, 0, 180));
  EXPECT_TRUE(jwwgaibu::Mirror(jg, 0, 0, 0, 1));
  EXPECT_TRUE(jwwgaibu::Mirror(jg, 1, 1, 1, 1));  // no line: nothing moves, nothing refused
  EXPECT_TRUE(jwwgaibu::Scale(jg, 0, 0, 1));
  EXPECT_TRUE(jwwgaibu::Scale(jg, 0, 0, 0));
  EXPECT_EQ(jg.EntLine[0].x1, 0.0);
  TJGdata empty;
  EXPECT_TRUE(jwwgaibu::Scale(empty, 0, 0, 1e300));
}

TEST(WholeDrawingTransform, RecordsBeyondTheCountAreNotInUseAndRefuseNothing) {
  // A far line left in the list past its count (a transform that dropped it) is no part of
  // the drawing: it neither refuses the scale nor is scaled.
  TJGdata jg;
  Read(jg, {"0 0 10 0", "1e299 0 0 0"});
  jg.EntLineN = 1;
  EXPECT_TRUE(jwwgaibu::Scale(jg, 0, 0, 20));
  EXPECT_EQ(jg.EntLine[0].x2, 200.0);
  EXPECT_EQ(jg.EntLine[1].x1, 1e299);
}

}  // namespace
