// End to end: the example transform "offset" run by the host stand-in on the example's sample
// drawing, which holds every entity kind. Every point of every entity must come back moved by
// the typed DX, DY, a text's direction vector unchanged, everything else as it was; and the
// drawing must be the example's expected.txt, byte for byte (the file that the examples
// project's own test compares with).
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/EntKind.h"
#include "exchange/EntWalk.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

#if defined(M726_HOST_EXE) && defined(M726_OFFSET_EXE)

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::RunProgram;
using testing_support::TempDir;

const std::string kExample = std::string(M726_SOURCE_DIR) + "/examples/offset";

// Every field of every entity, grouped by kind in drawing order, with the points moved by
// dx, dy. A text's x2, y2 is a direction and is written as it is.
std::map<int, std::vector<std::string>> Entities(const TJGdata& jg, double dx, double dy) {
  std::map<int, std::vector<std::string>> kinds;
  auto text = [](std::ostringstream& o, const TJwwEntAttr& a) {
    o << "att " << a.IPNo << ' ' << a.LGrp << ' ' << a.Lay << ' ' << a.Col << ' ' << a.Ltp << ' '
      << a.Wid << ' ' << a.Attr << " | ";
  };
  auto point = [&](std::ostringstream& o, double x, double y) {
    o << '(' << x + dx << ' ' << y + dy << ") ";
  };
  auto line = [&](std::ostringstream& o, const TJwwEntLine& l) {
    text(o, l.att);
    o << l.CrvNo << ' ';
    point(o, l.x1, l.y1);
    point(o, l.x2, l.y2);
  };
  auto words = [&](std::ostringstream& o, const TJwwEntText& t) {
    text(o, t.att);
    o << t.no << ' ' << t.cc << ' ' << t.cn << ' ' << t.mw << ' ' << t.mh << ' ' << t.md << ' ';
    point(o, t.x1, t.y1);
    o << "dir " << t.x2 << ' ' << t.y2 << ' ' << platform::U8(t.fo) << '|'
      << platform::U8(t.st);
  };
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind kind, const auto& e) {
    using T = std::decay_t<decltype(e)>;
    std::ostringstream o;
    o.precision(17);
    if constexpr (std::is_same_v<T, TJwwEntLine>) {
      line(o, e);
    } else if constexpr (std::is_same_v<T, TJwwEntText>) {
      words(o, e);
    } else if constexpr (std::is_same_v<T, TJwwEntDim>) {
      text(o, e.att);
      line(o, e.lin);
      words(o, e.txt);
    } else {
      text(o, e.att);
      if constexpr (requires { e.cx; }) {
        point(o, e.cx, e.cy);
        o << e.cr << ' ';
      }
      if constexpr (std::is_same_v<T, TJwwEntArc>) o << e.sa << ' ' << e.ea << ' ' << e.he << ' ' << e.ka;
      if constexpr (requires { e.px; }) point(o, e.px, e.py);
      if constexpr (std::is_same_v<T, TJwwEntMark>) o << e.bai << ' ' << e.ang << ' ' << e.cod;
      if constexpr (std::is_same_v<T, TJwwEntBlk>) o << platform::U8(e.nam);
      if constexpr (requires { e.Color; }) o << "colour " << e.Color << ' ';
      if constexpr (requires { e.x1; }) point(o, e.x1, e.y1), point(o, e.x2, e.y2);
      if constexpr (requires { e.x3; }) point(o, e.x3, e.y3);
      if constexpr (requires { e.x4; }) point(o, e.x4, e.y4);
      if constexpr (requires { e.fl; }) o << e.he << ' ' << e.ka << ' ' << e.sa << ' ' << e.da << ' ' << e.fl;
      if constexpr (requires { e.ri; }) o << e.he << ' ' << e.ka << ' ' << e.sa << ' ' << e.da << ' ' << e.ri;
    }
    kinds[static_cast<int>(kind)].push_back(o.str());
  });
  return kinds;
}

TEST(OffsetExample, MovesEveryKindThroughTheHost) {
  TempDir dir;
  fs::create_directory(dir.file("tool"));
  fs::copy_file(M726_OFFSET_EXE, dir.file("tool/offset"));
  fs::copy_file(kExample + "/offset.bat", dir.file("tool/offset.bat"));
  fs::copy_file(kExample + "/JWC_TEMP.TXT", dir.file("drawing.txt"));

  const auto r = RunProgram({M726_HOST_EXE, "--tool-dir", dir.file("tool"), "--drawing",
                             dir.file("drawing.txt"), "--hand-over", "offset.bat", "10", "-5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  <- h#offset 10 -5\n"), std::string::npos) << r.out;

  TJGdata before, after;
  ASSERT_TRUE(before.OpenTempFile(platform::U16(kExample + "/JWC_TEMP.TXT")));
  ASSERT_TRUE(after.OpenTempFile(dir.u16file("drawing.txt")));
  const auto expected = Entities(before, 10, -5);
  ASSERT_EQ(expected.size(), 15u) << "the sample holds every kind";
  EXPECT_EQ(after.EntN, before.EntN);
  const auto got = Entities(after, 0, 0);
  for (const auto& [kind, list] : expected) {
    SCOPED_TRACE(EntKindName(static_cast<TJwwEntKind>(kind)));
    ASSERT_TRUE(got.contains(kind));
    EXPECT_EQ(got.at(kind), list);
  }
  EXPECT_EQ(ReadBytes(dir.file("drawing.txt")), ReadBytes(kExample + "/expected.txt"));
}

// A move that would take the drawing beyond 1e300 is refused with a comment and "hq": the
// drawing stays as it was.
TEST(OffsetExample, AMoveBeyondWhatADrawingHoldsIsRefused) {
  TempDir dir;
  fs::create_directory(dir.file("tool"));
  fs::copy_file(M726_OFFSET_EXE, dir.file("tool/offset"));
  fs::copy_file(kExample + "/offset.bat", dir.file("tool/offset.bat"));
  fs::copy_file(kExample + "/JWC_TEMP.TXT", dir.file("drawing.txt"));
  const std::string drawing = ReadBytes(dir.file("drawing.txt"));
  const auto r = RunProgram({M726_HOST_EXE, "--tool-dir", dir.file("tool"), "--drawing",
                             dir.file("drawing.txt"), "--hand-over", "offset.bat", "2e300", "0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("  <- h#offset: not done, the drawing would reach beyond 1e300\n"
                       "  <- hq\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(ReadBytes(dir.file("drawing.txt")), drawing);
}

}  // namespace

#endif
