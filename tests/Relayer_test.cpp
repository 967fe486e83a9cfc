// End to end: the example transform "relayer" run by the host stand-in on a drawing that holds
// every entity kind. The stand-in hands the drawing over (--hand-over) and puts what the
// transform writes back in its place; the drawing that results is read with JwwGaibu and
// compared, entity by entity, with the one that was handed over.
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"

#if defined(M726_HOST_EXE) && defined(M726_RELAYER_EXE)

namespace {

using testing_support::CrLf;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteBytes;

const std::vector<std::string> kHeader = {"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0"};

// One entity of every kind, a curve of two lines among them, on two layer groups, with
// colours, line types, widths, attribute bits, character kinds and a font of their own.
const std::vector<std::string> kEntities = {"lg1",
                                            "ly2",
                                            "lc3",
                                            "lt4",
                                            "lw5",
                                            "z1",
                                            "z3",
                                            "0 0 100 0",
                                            "pl",
                                            "0 0 10 0",
                                            "10 0 10 10",
                                            "#",
                                            "ci 5 5 3",
                                            "ci 5 5 3 0 90 0.5 30",
                                            "cn3",
                                            "cc4",
                                            "ch 0 0 10 0 \"AB CD",
                                            "pn7",
                                            "pt 1 2",
                                            "pt 3 4 2 45 5",
                                            "msg",
                                            "0 0 100 0",
                                            "cs 50 5 10 0 \"100",
                                            "BL 10 20 door",
                                            "lgF",
                                            "ly3",
                                            "lc10 255",
                                            "sl 0 0 5 5",
                                            "sl 0 0 1 0 1 1",
                                            "lc6",
                                            "sl 0 0 1 0 1 1 0 1",
                                            "sc 0 0 5 1 0 0 360 5",
                                            "se 0 0 5 1 0 0 360 100",
                                            "so 0 0 5 1 0 0 360 4",
                                            "sg 0 0 5 1 0 0 360 4",
                                            "cn0 3 4 0.5 2",
                                            "cn$Arial",
                                            "c2 1 2 3 4 \"last"};

// The positions of the handed-over entities in the order the transform writes them back: the
// block insertion (position 9) is not written at all, and the curve's two lines (positions 1
// and 2) come last, as one polyline.
const std::vector<size_t> kReturnedOrder = {0,  3,  4,  5,  6,  7,  8, 10, 11,
                                            12, 13, 14, 15, 16, 17, 1, 2};

// The values joined by blanks, doubles to the last digit.
template <typename... T>
std::string Join(const T&... values) {
  std::ostringstream text;
  text.precision(17);
  ((text << values << ' '), ...);
  return text.str();
}

std::string Att(const TJwwEntAttr& a) { return Join("att", a.IPNo, a.Col, a.Ltp, a.Wid, a.Attr); }

std::string Line(const TJwwEntLine& l) {
  return Att(l.att) + Join(l.CrvNo, l.x1, l.y1, l.x2, l.y2);
}

std::string Text(const TJwwEntText& t) {
  return Att(t.att) + Join(t.no, t.cc, t.cn, t.mw, t.mh, t.md, t.x1, t.y1, t.x2, t.y2,
                           platform::U8(t.fo), platform::U8(t.st));
}

template <typename Solid>
std::string Corners(const Solid& s) {
  if constexpr (requires { s.x4; }) {
    return Join(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4);
  } else if constexpr (requires { s.x3; }) {
    return Join(s.x1, s.y1, s.x2, s.y2, s.x3, s.y3);
  } else {
    return Join(s.x1, s.y1, s.x2, s.y2);
  }
}

// The entity at `position` of the order list with every field the exchange lines carry, but
// its layer groups and layers (those are what the transform changes).
std::string Fields(const TJGdata& jg, size_t position) {
  const TJwwEntNo e = jg.EntNo[position];
  const auto i = static_cast<size_t>(e.no);
  const std::string kind = Join("kind", e.yn);
  switch (e.yn) {
    case 1:
      return kind + Line(jg.EntLine[i]);
    case 2: {
      const TJwwEntCircle& c = jg.EntCirc[i];
      return kind + Att(c.att) + Join(c.cx, c.cy, c.cr);
    }
    case 3: {
      const TJwwEntArc& a = jg.EntArc[i];
      return kind + Att(a.att) + Join(a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka);
    }
    case 4:
      return kind + Text(jg.EntText[i]);
    case 5:
      return kind + Att(jg.EntPnt[i].att) + Join(jg.EntPnt[i].px, jg.EntPnt[i].py);
    case 6: {
      const TJwwEntMark& m = jg.EntMark[i];
      return kind + Att(m.att) + Join(m.px, m.py, m.bai, m.ang, m.cod);
    }
    case 7: {
      const TJwwEntDim& d = jg.EntDim[i];
      return kind + Att(d.att) + Line(d.lin) + Text(d.txt);
    }
    case 8: {
      const TJwwEntBlk& b = jg.EntBlk[i];
      return kind + Att(b.att) + Join(b.px, b.py, platform::U8(b.nam));
    }
    case 9:
      return kind + Att(jg.EntSld2[i].att) + Join(jg.EntSld2[i].Color) + Corners(jg.EntSld2[i]);
    case 10:
      return kind + Att(jg.EntSld3[i].att) + Join(jg.EntSld3[i].Color) + Corners(jg.EntSld3[i]);
    case 11:
      return kind + Att(jg.EntSld4[i].att) + Join(jg.EntSld4[i].Color) + Corners(jg.EntSld4[i]);
    case 12:
    case 13: {
      const TJwwEntSldC& s = e.yn == 12 ? jg.EntSldC[i] : jg.EntSldE[i];
      return kind + Att(s.att) + Join(s.Color, s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.fl);
    }
    case 14:
    case 15: {
      const TJwwEntSldD& s = e.yn == 14 ? jg.EntSldO[i] : jg.EntSldG[i];
      return kind + Att(s.att) + Join(s.Color, s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.ri);
    }
    default:
      return kind;
  }
}

using Place = std::pair<int, int>;  // layer group, layer

// The layer group and layer of every attribute set of the entity at `position`: one, or three
// for a dimension (its own, its line's and its text's).
std::vector<Place> Places(const TJGdata& jg, size_t position) {
  const TJwwEntNo e = jg.EntNo[position];
  const auto i = static_cast<size_t>(e.no);
  auto at = [](const TJwwEntAttr& a) { return Place{a.LGrp, a.Lay}; };
  switch (e.yn) {
    case 1:
      return {at(jg.EntLine[i].att)};
    case 2:
      return {at(jg.EntCirc[i].att)};
    case 3:
      return {at(jg.EntArc[i].att)};
    case 4:
      return {at(jg.EntText[i].att)};
    case 5:
      return {at(jg.EntPnt[i].att)};
    case 6:
      return {at(jg.EntMark[i].att)};
    case 7:
      return {at(jg.EntDim[i].att), at(jg.EntDim[i].lin.att), at(jg.EntDim[i].txt.att)};
    case 8:
      return {at(jg.EntBlk[i].att)};
    case 9:
      return {at(jg.EntSld2[i].att)};
    case 10:
      return {at(jg.EntSld3[i].att)};
    case 11:
      return {at(jg.EntSld4[i].att)};
    case 12:
      return {at(jg.EntSldC[i].att)};
    case 13:
      return {at(jg.EntSldE[i].att)};
    case 14:
      return {at(jg.EntSldO[i].att)};
    case 15:
      return {at(jg.EntSldG[i].att)};
    default:
      return {};
  }
}

std::vector<std::string> LinesOf(const std::string& fileName) {
  std::vector<String> lines;
  platform::TextEncoding encoding;
  EXPECT_TRUE(platform::LoadTextLines(platform::U16(fileName), lines, encoding)) << fileName;
  std::vector<std::string> out;
  for (const String& line : lines) out.push_back(platform::U8(line));
  return out;
}

class RelayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(M726_RELAYER_EXE, dir.file("relayer"));
    WriteBytes(dir.file("relayer.bat"),
               CrLf({"@echo off", "REM #jww", "REM #c layer group", "REM #c layer", "REM #e",
                     "start /w relayer.exe %1 %2"}));
  }

  // A drawing of the header and every entity kind, as the stand-in keeps it.
  void NewDrawing() {
    std::vector<std::string> lines = kHeader;
    lines.insert(lines.end(), kEntities.begin(), kEntities.end());
    WriteBytes(dir.file("drawing.txt"), "\xEF\xBB\xBF" + CrLf(lines));
  }

  testing_support::RunResult Run(const std::vector<std::string>& typed) {
    std::vector<std::string> argv = {
        M726_HOST_EXE,           "--tool-dir",  dir.path(),   "--drawing",
        dir.file("drawing.txt"), "--hand-over", "relayer.bat"};
    argv.insert(argv.end(), typed.begin(), typed.end());
    RunOptions options;
    options.cwd = dir.path();
    return RunProgram(argv, options);
  }

  TempDir dir;
};

constexpr int kOwn = -1;  // the entity keeps its own layer group or layer

struct RelayerCase {
  std::string group, layer;  // typed at the two prompts
  int newGroup, newLayer;    // where every entity goes, or kOwn
};

TEST_F(RelayerTest, EveryEntityComesBackOnceInOrderOnTheTypedLayer) {
  const RelayerCase cases[] = {
      {"5", "A", 5, 10},
      {"0", "f", 0, 15},
      {"x", "16", kOwn, kOwn},
      {"12", "", 12, kOwn},
  };
  for (const RelayerCase& c : cases) {
    SCOPED_TRACE(c.group + " " + c.layer);
    NewDrawing();
    TJGdata before;
    ASSERT_TRUE(before.OpenTempFile(dir.u16file("drawing.txt")));
    ASSERT_EQ(before.EntN, 18);

    const auto result = Run({c.group, c.layer});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("  handed over: 3 lines, 1 circle, 1 arc, 2 texts, 1 point, "
                              "1 point mark, 1 dimension, 1 block insertion, 7 solids\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("  <- hr\n  returned: 3 lines, 1 circle, 1 arc, 2 texts, "
                              "1 point, 1 point mark, 1 dimension, 7 solids\n"),
              std::string::npos)
        << result.out;

    // The drawing is now its header and what the transform wrote, nothing of what it held.
    std::vector<std::string> expectedLines = kHeader;
    std::vector<std::string> reply = LinesOf(dir.file("JWC_TEMP.TXT"));
    ASSERT_FALSE(reply.empty());
    EXPECT_EQ(reply.back(), "hr");
    expectedLines.insert(expectedLines.end(), reply.begin(), reply.end() - 1);
    EXPECT_EQ(LinesOf(dir.file("drawing.txt")), expectedLines);

    // So the block insertion, which the transform does not write back, is gone from it.
    TJGdata after;
    ASSERT_TRUE(after.OpenTempFile(dir.u16file("drawing.txt")));
    EXPECT_EQ(after.EntBlkN, 0);
    EXPECT_EQ(after.CurLGrp, 0);
    EXPECT_EQ(after.CurLay, 0);
    ASSERT_EQ(static_cast<size_t>(after.EntN), kReturnedOrder.size());
    for (size_t k = 0; k < kReturnedOrder.size(); ++k) {
      const size_t from = kReturnedOrder[k];
      SCOPED_TRACE("entity " + std::to_string(k) + " from " + std::to_string(from));
      EXPECT_EQ(Fields(after, k), Fields(before, from));
      std::vector<Place> expected = Places(before, from);
      for (Place& p : expected) {
        if (c.newGroup != kOwn) p.first = c.newGroup;
        if (c.newLayer != kOwn) p.second = c.newLayer;
      }
      EXPECT_EQ(Places(after, k), expected);
    }
  }
}

TEST_F(RelayerTest, SecondRunRewritesTheDrawingInsteadOfAddingToIt) {
  NewDrawing();
  const auto first = Run({"5", "A"});
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  const std::string once = testing_support::ReadBytes(dir.file("drawing.txt"));
  const auto second = Run({"5", "A"});
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_EQ(testing_support::ReadBytes(dir.file("drawing.txt")), once);

  const auto back = Run({"1", "2"});
  ASSERT_EQ(back.exitCode, 0) << back.out << back.err;
  TJGdata drawing;
  ASSERT_TRUE(drawing.OpenTempFile(dir.u16file("drawing.txt")));
  ASSERT_EQ(static_cast<size_t>(drawing.EntN), kReturnedOrder.size());
  for (size_t k = 0; k < kReturnedOrder.size(); ++k) {
    for (const Place& p : Places(drawing, k)) EXPECT_EQ(p, Place(1, 2)) << "entity " << k;
  }
}

}  // namespace

#else
TEST(RelayerTest, NeedsTheHostStandInAndTheExample) {
  M726_POSIX_ONLY("the host stand-in m726host starts the example with fork and exec");
  FAIL() << "m726host or the relayer example is not built";
}
#endif
