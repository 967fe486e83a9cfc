// The picture as a real SVG renderer draws it (rsvg-convert, from librsvg): a line shows in its
// colour where it runs, a filled solid is filled inside, an arc is open on the side that it
// leaves out, a later entity lies over an earlier one, and the rest is empty background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "exchange/Geometry.h"
#include "platform/Encoding.h"
#include "preview/SvgPicture.h"
#include "tests/support/PngImage.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::PngImage;
using testing_support::Rgba;

#ifndef _WIN32

// The renderer on the PATH, or "" when it is not installed.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(start, end - start)) / name;
    std::error_code ec;
    if (end > start && std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    start = end + 1;
  }
  return "";
}

// 110 drawing units are 800 pixels, the view running from -5 to 105 both ways (the two frame
// points at the corners of 0..100).
int PixelX(double x) { return static_cast<int>((x + 5.0) * 800.0 / 110.0); }
int PixelY(double y) { return static_cast<int>((105.0 - y) * 800.0 / 110.0); }

// Whether a pixel within `radius` of (x, y) is mainly of the colour with the components
// `r`, `g`, `b` (each 0 or 255): an edge that falls between pixel rows is blended with the
// background, so the test asks for the colour's own components to stand out.
bool ColourNear(const PngImage& image, int x, int y, int radius, int r, int g, int b) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const Rgba p = image.At(x + dx, y + dy);
      const int on[3] = {r, g, b}, got[3] = {p.r, p.g, p.b};
      int lowestOn = 255, highestOff = 0;
      for (int k = 0; k < 3; ++k) {
        if (on[k]) lowestOn = std::min(lowestOn, got[k]);
        else highestOff = std::max(highestOff, got[k]);
      }
      if (lowestOn - highestOff >= 100) return true;
    }
  }
  return false;
}

bool WhiteAround(const PngImage& image, int x, int y, int radius) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const Rgba p = image.At(x + dx, y + dy);
      if (p.r != 255 || p.g != 255 || p.b != 255 || p.a != 255) return false;
    }
  }
  return true;
}

TEST(PicturePixels, RendererDrawsEachShapeWhereItsValuesPutIt) {
  const std::string renderer = FindOnPath("rsvg-convert");
  if (renderer.empty()) {
    GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin; scripts/test "
                    "installs it)";
  }
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, {
      u"pt 0 0", u"pt 100 100",
      u"lc102", u"10 90 90 90",                              // red line along y = 90
      u"lc10 16711680", u"sl 20 20 45 20 45 45 20 45",       // blue square 20..45
      u"lc103", u"ci 70 30 15 0 180 1 0",                   // green upper half circle
  });
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("picture.svg"), preview::DrawingToSvg(jg));
  const auto run = testing_support::RunProgram(
      {renderer, "-f", "png", "-o", dir.file("picture.png"), dir.file("picture.svg")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  PngImage image;
  std::string error;
  ASSERT_TRUE(testing_support::DecodePng(testing_support::ReadBytes(dir.file("picture.png")),
                                         image, error))
      << error;
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 800);

  // The line, red where it runs and nowhere past its ends.
  for (double x : {15.0, 50.0, 85.0}) {
    EXPECT_TRUE(ColourNear(image, PixelX(x), PixelY(90), 1, 255, 0, 0)) << "line at x " << x;
  }
  EXPECT_TRUE(WhiteAround(image, PixelX(95), PixelY(90), 3)) << "past the line's end";
  EXPECT_TRUE(WhiteAround(image, PixelX(50), PixelY(80), 3)) << "below the line";

  // The solid: filled inside with its own colour, exactly.
  for (double x : {22.0, 32.5, 43.0}) {
    const Rgba p = image.At(PixelX(x), PixelY(32.5));
    EXPECT_EQ(p.r, 0) << x;
    EXPECT_EQ(p.g, 0) << x;
    EXPECT_EQ(p.b, 255) << x;
  }
  EXPECT_TRUE(WhiteAround(image, PixelX(50), PixelY(32.5), 3)) << "right of the solid";

  // The arc from 0 to 180 degrees, counter-clockwise: drawn over the top, open below.
  EXPECT_TRUE(ColourNear(image, PixelX(70), PixelY(45), 1, 0, 255, 0)) << "top of the arc";
  EXPECT_TRUE(ColourNear(image, PixelX(70 - 10.607), PixelY(30 + 10.607), 1, 0, 255, 0));
  EXPECT_TRUE(ColourNear(image, PixelX(70 + 10.607), PixelY(30 + 10.607), 1, 0, 255, 0));
  EXPECT_TRUE(WhiteAround(image, PixelX(70), PixelY(15), 4)) << "bottom of the circle: open";
  EXPECT_TRUE(WhiteAround(image, PixelX(70 - 10.607), PixelY(30 - 10.607), 4));
  EXPECT_TRUE(WhiteAround(image, PixelX(70), PixelY(30), 4)) << "centre of the arc";

  // Empty background elsewhere.
  for (auto [x, y] : {std::pair{50.0, 60.0}, {90.0, 5.0}, {5.0, 70.0}, {30.0, 5.0}}) {
    EXPECT_TRUE(WhiteAround(image, PixelX(x), PixelY(y), 5)) << x << "," << y;
  }
}

// What a later entity draws lies over what an earlier one drew, whatever their layers; an arc a
// hair short of a whole turn shows all the way round.
TEST(PicturePixels, RendererShowsDrawingOrderAndNearlyWholeArcs) {
  const std::string renderer = FindOnPath("rsvg-convert");
  if (renderer.empty()) {
    GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin; scripts/test "
                    "installs it)";
  }
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, {
      u"pt 0 0", u"pt 100 100",
      u"ly1", u"lc10 255", u"sl 10 10 90 10 90 40 10 40",   // red solid on layer 1
      u"ly0", u"lc6", u"10 25 90 25",                       // then a blue line on layer 0
      u"lc103", u"ci 50 70 20 0 359.99999 1 0",             // green arc, nearly a whole turn
      u"lc10 65280", u"sg 80 80 10 1 0 0 359.99999 5",      // green ring, nearly whole
  });
  testing_support::TempDir dir;
  testing_support::WriteBytes(dir.file("picture.svg"), preview::DrawingToSvg(jg));
  const auto run = testing_support::RunProgram(
      {renderer, "-f", "png", "-o", dir.file("picture.png"), dir.file("picture.svg")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  PngImage image;
  std::string error;
  ASSERT_TRUE(testing_support::DecodePng(testing_support::ReadBytes(dir.file("picture.png")),
                                         image, error))
      << error;
  ASSERT_EQ(image.width, 800);

  // The line over the solid, and the solid around it.
  for (double x : {20.0, 50.0, 80.0}) {
    // The line's one pixel of width falls across two rows, each blended with the red below.
    bool blueOnTop = false;
    for (int dy : {-1, 0, 1}) {
      const Rgba p = image.At(PixelX(x), PixelY(25) + dy);
      blueOnTop = blueOnTop || (p.b >= 128 && p.r < p.b);
    }
    EXPECT_TRUE(blueOnTop) << "line at x " << x;
    const Rgba p = image.At(PixelX(x), PixelY(33));
    EXPECT_EQ(p.r, 255) << "solid at x " << x;
    EXPECT_EQ(p.b, 0) << "solid at x " << x;
  }
  // The arc at every quarter, its start and end included, and empty inside.
  for (double a : {0.0, 45.0, 90.0, 180.0, 270.0, 359.0}) {
    const double x = 50 + 20 * std::cos(a * 3.14159265358979 / 180);
    const double y = 70 + 20 * std::sin(a * 3.14159265358979 / 180);
    EXPECT_TRUE(ColourNear(image, PixelX(x), PixelY(y), 1, 0, 255, 0)) << "arc at " << a;
  }
  EXPECT_TRUE(WhiteAround(image, PixelX(50), PixelY(70), 5)) << "inside the arc";
  // The ring filled between its radii, open in the middle.
  for (double a : {0.0, 90.0, 180.0, 270.0}) {
    const double x = 80 + 7.5 * std::cos(a * 3.14159265358979 / 180);
    const double y = 80 + 7.5 * std::sin(a * 3.14159265358979 / 180);
    const Rgba p = image.At(PixelX(x), PixelY(y));
    EXPECT_EQ(p.g, 255) << "ring at " << a;
    EXPECT_EQ(p.r, 0) << "ring at " << a;
  }
  EXPECT_TRUE(WhiteAround(image, PixelX(80), PixelY(80), 3)) << "inside the ring";
}

// The picture rendered to PNG pixels by rsvg-convert.
PngImage RenderWithRsvg(const std::string& renderer, const testing_support::TempDir& dir,
                        const std::string& svg) {
  testing_support::WriteBytes(dir.file("picture.svg"), svg);
  const auto run = testing_support::RunProgram(
      {renderer, "-f", "png", "-o", dir.file("rsvg.png"), dir.file("picture.svg")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  PngImage image;
  std::string error;
  EXPECT_TRUE(testing_support::DecodePng(testing_support::ReadBytes(dir.file("rsvg.png")), image,
                                         error))
      << error;
  return image;
}

// A drawing of every kind drawn in drawing units, the same for a seed: lines, circles, tilted
// elliptic arcs, texts of every base-point code and direction, points, dimensions and solids
// of every kind. Texts with codes 8, 2, 6 and 0 stand at the field's corners, their boxes
// inside it, so that a text painted off its box shows past the drawing's extent.
std::vector<String> DrawingOfEveryKind(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  auto num = [&](int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo + 1);
    return std::to_string(lo + static_cast<int>(random() % span));
  };
  std::vector<std::string> lines = {"pt 0 0", "pt 1000 1000", "cn0 8 8 1 1",
                                    "cc8", "ch 1000 1000 10 0 \"corner8",
                                    "cc2", "ch 1000 0 0 10 \"corner2",
                                    "cc6", "ch 0 1000 -10 0 \"corner6",
                                    "cc0", "ch 0 0 10 0 \"corner0"};
  for (int i = 0; i < 12; ++i) {
    const std::string p = num(50, 950) + " " + num(50, 950);
    lines.push_back(p + " " + num(50, 950) + " " + num(50, 950));
    lines.push_back("ci " + p + " " + num(5, 40));
    lines.push_back("ci " + num(100, 900) + " " + num(100, 900) + " " + num(10, 90) + " " +
                    num(0, 359) + " " + num(0, 359) + " 0." + num(2, 9) + " " + num(0, 179));
    lines.push_back("cn0 " + num(2, 8) + " " + num(4, 10) + " " + num(0, 2) + " 1");
    lines.push_back("cc" + num(0, 8));
    lines.push_back("ch " + num(100, 900) + " " + num(100, 900) + " " + num(-10, 10) + " " +
                    num(-10, 10) + " \"Text" + num(0, 99) + "図");
    lines.push_back("pt " + num(20, 980) + " " + num(20, 980));
    lines.push_back("msg");
    lines.push_back(num(100, 900) + " " + num(100, 900) + " " + num(100, 900) + " " +
                    num(100, 900));
    lines.push_back("cs " + num(100, 900) + " " + num(100, 900) + " 10 0 \"" + num(1, 999));
    lines.push_back("lc10 " + num(0, 16777215));
    lines.push_back("sl " + num(50, 950) + " " + num(50, 950) + " " + num(50, 950) + " " +
                    num(50, 950));
    lines.push_back("sl " + num(50, 950) + " " + num(50, 950) + " " + num(50, 950) + " " +
                    num(50, 950) + " " + num(50, 950) + " " + num(50, 950));
    const std::string c = num(150, 850) + " " + num(150, 850) + " " + num(40, 100);
    const std::string shape = " 0." + num(3, 9) + " " + num(0, 179) + " " + num(0, 359) + " ";
    lines.push_back("sc " + c + shape + num(-300, 300) + " 0");
    lines.push_back("se " + c + shape + num(-300, 300) + " 0");
    lines.push_back("so " + c + shape + num(-300, 300) + " " + num(10, 30));
    lines.push_back("sg " + c + shape + num(-300, 300) + " " + num(10, 30));
    lines.push_back("lc" + num(1, 8));
  }
  std::vector<String> out;
  for (const std::string& l : lines) out.push_back(platform::U16(l));
  return out;
}

// The picture x and y of the first two points' dots, the drawing's (0, 0) and (1000, 1000).
bool FramePoints(const std::string& svg, double px[2], double py[2]) {
  size_t at = 0;
  for (int k = 0; k < 2; ++k) {
    at = svg.find("class=\"point\" cx=\"", at);
    if (at == std::string::npos) return false;
    at += 18;
    px[k] = std::stod(svg.substr(at));
    at = svg.find("cy=\"", at) + 4;
    py[k] = std::stod(svg.substr(at));
  }
  return true;
}

// Every pixel that the renderer paints lies within the drawing's extent as the library computes
// it (jwwgaibu::Extent), widened only by what the picture adds: half the widest stroke and a
// point's dot in pixels, and the room of a text's glyphs beyond its box (descenders, a glyph
// wider than its advance) in text heights. Point marks and block insertions, drawn at screen
// size about a point, are not in the drawing.
TEST(PicturePixels, PaintedPixelsLieWithinTheDrawingsExtent) {
  const std::string renderer = FindOnPath("rsvg-convert");
  if (renderer.empty()) {
    GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin; scripts/test "
                    "installs it)";
  }
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TJGdata jg;
    TJGdataTestAccess::ReadLines(jg, DrawingOfEveryKind(seed));
    const jwwgaibu::Box extent = jwwgaibu::Extent(jg);
    ASSERT_FALSE(extent.empty());
    const std::string svg = preview::DrawingToSvg(jg);
    double px[2], py[2];
    ASSERT_TRUE(FramePoints(svg, px, py));
    const double scale = (px[1] - px[0]) / 1000.0;  // pixels per drawing unit
    ASSERT_GT(scale, 0.0);
    testing_support::TempDir dir;
    const PngImage image = RenderWithRsvg(renderer, dir, svg);
    const double glyphRoom = 1.2 * 10.0;  // the largest text height is 10
    const double allowance = glyphRoom + 4.0 / scale;
    int painted = 0, outside = 0;
    std::string first;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const Rgba p = image.At(x, y);
        if (p.r == 255 && p.g == 255 && p.b == 255) continue;
        ++painted;
        const double dx = (x + 0.5 - px[0]) / scale, dy = (py[0] - (y + 0.5)) / scale;
        if (dx < extent.x1 - allowance || dx > extent.x2 + allowance ||
            dy < extent.y1 - allowance || dy > extent.y2 + allowance) {
          if (++outside == 1) first = std::to_string(dx) + ", " + std::to_string(dy);
        }
      }
    }
    EXPECT_GT(painted, 10000);
    EXPECT_EQ(outside, 0) << "first at drawing point " << first << "; extent " << extent.x1
                          << ", " << extent.y1 << " .. " << extent.x2 << ", " << extent.y2;
  }
}

// Every mark code paints pixels of its own at its default size: no two codes look alike.
TEST(PicturePixels, EachMarkCodeLooksDifferentAtItsDefaultSize) {
  const std::string renderer = FindOnPath("rsvg-convert");
  if (renderer.empty()) {
    GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin; scripts/test "
                    "installs it)";
  }
  TJGdata jg;
  std::vector<String> lines = {u"pt 0 0", u"pt 100 100"};
  for (int code = -7; code <= 11; ++code) {
    lines.push_back(platform::U16("pt " + std::to_string(5 + 5 * (code + 7)) + " 50 1 0 " +
                                  std::to_string(code)));
  }
  TJGdataTestAccess::ReadLines(jg, lines);
  testing_support::TempDir dir;
  const PngImage image = RenderWithRsvg(renderer, dir, preview::DrawingToSvg(jg));
  ASSERT_EQ(image.width, 800);
  // The pixels of each mark: a square of 25 pixels about its point, painted or not.
  std::vector<std::vector<bool>> cells;
  for (int code = -7; code <= 11; ++code) {
    const double cx = (5 + 5 * (code + 7) + 5.0) * 800.0 / 110.0;
    const double cy = (105.0 - 50) * 800.0 / 110.0;
    std::vector<bool> cell;
    for (int dy = -12; dy <= 12; ++dy) {
      for (int dx = -12; dx <= 12; ++dx) {
        const Rgba p = image.At(static_cast<int>(cx) + dx, static_cast<int>(cy) + dy);
        cell.push_back(p.r < 128);  // at least half covered by the cyan of points
      }
    }
    cells.push_back(cell);
  }
  // More pixels than the round ends of a stroke alone would make (a cross inside a filled disk
  // of its own colour changes 8).
  size_t least = 1000;
  for (size_t i = 0; i < cells.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      size_t differ = 0;
      for (size_t k = 0; k < cells[i].size(); ++k) differ += cells[i][k] != cells[j][k];
      least = std::min(least, differ);
      EXPECT_GE(differ, 16u) << "mark codes " << static_cast<int>(j) - 7 << " and "
                            << static_cast<int>(i) - 7 << " paint alike";
    }
  }
  std::printf("fewest pixels that tell two mark codes apart: %zu\n", least);
}

// The dark columns from the first to the last in the rows from `top` to `bottom`; {-1, -1} when
// there are none.
std::pair<int, int> DarkColumns(const PngImage& image, int top, int bottom) {
  std::pair<int, int> extent{-1, -1};
  for (int y = std::max(top, 0); y <= std::min(bottom, image.height - 1); ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba p = image.At(x, y);
      if (p.r < 128 && p.g < 128 && p.b < 128) {
        if (extent.first < 0 || x < extent.first) extent.first = x;
        extent.second = std::max(extent.second, x);
      }
    }
  }
  return extent;
}

// Texts are painted over the same extent by rsvg-convert (librsvg, the README's way to a PNG) and
// by a web browser (headless Chromium): characters at their places, whatever the renderer makes of
// the font's own widths. Each text has a band of rows of its own; its first and last dark column
// must agree within a few pixels.
TEST(PicturePixels, RsvgAndChromiumPaintEachTextOverTheSameExtent) {
  const std::string renderer = FindOnPath("rsvg-convert");
  const std::string chromium = FindOnPath("chromium");
  if (renderer.empty() || chromium.empty()) {
    GTEST_SKIP() << "rsvg-convert or chromium is not installed (Debian packages librsvg2-bin and "
                    "chromium; scripts/test installs both)";
  }
  const struct {
    const char* what;
    std::vector<std::string> lines;
    double y, height;  // the base line and the font size, in drawing units
  } texts[] = {
      {"twenty Ws at places 2 apart", {"cn0 2 10 0 2", "ch 30 85 10 0 \"WWWWWWWWWWWWWWWWWWWW"},
       85, 10},
      {"a spacing between characters", {"cn0 3 5 2 2", "ch 5 70 10 0 \"spacing iIlW"}, 70, 5},
      {"wide places for narrow glyphs", {"cn0 8 6 0 2", "ch 5 55 10 0 \"il1.,"}, 55, 6},
      {"full-width characters", {"cn0 6 6 1 2", "ch 5 40 10 0 \"日本語の文字"}, 40, 6},
      {"a block name", {"lc2", "BL 5 20 a_block_name_of_some_length"}, 20, 12 * 110.0 / 800},
  };
  std::vector<String> lines = {u"pt 0 0", u"pt 100 100"};
  for (const auto& t : texts) {
    for (const std::string& l : t.lines) lines.push_back(platform::U16(l));
  }
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, lines);
  testing_support::TempDir dir;
  const std::string svg = preview::DrawingToSvg(jg);
  const PngImage drawn = RenderWithRsvg(renderer, dir, svg);
  ASSERT_EQ(drawn.width, 800);
  ASSERT_EQ(drawn.height, 800);

  // The browser shows the same file as an image of a page without margins, in a fresh profile.
  testing_support::WriteBytes(dir.file("page.html"),
                              "<!DOCTYPE html><html><head><style>html, body { margin: 0; "
                              "padding: 0; overflow: hidden }</style></head><body><img "
                              "src=\"picture.svg\" style=\"display: block\"></body></html>");
  const auto run = testing_support::RunProgram(
      {chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
       "--no-first-run", "--disable-background-networking", "--disable-component-update",
       "--disable-sync", "--hide-scrollbars", "--user-data-dir=" + dir.file("profile"),
       "--window-size=800,800", "--screenshot=" + dir.file("chromium.png"),
       "file://" + dir.file("page.html")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  PngImage browsed;
  std::string error;
  ASSERT_TRUE(testing_support::DecodePng(testing_support::ReadBytes(dir.file("chromium.png")),
                                         browsed, error))
      << error;
  ASSERT_EQ(browsed.width, 800);

  for (const auto& t : texts) {
    SCOPED_TRACE(t.what);
    const int top = PixelY(t.y + 1.2 * t.height), bottom = PixelY(t.y - 0.3 * t.height);
    const auto a = DarkColumns(drawn, top, bottom), b = DarkColumns(browsed, top, bottom);
    ASSERT_GE(a.first, 0) << "rsvg-convert painted nothing";
    ASSERT_GE(b.first, 0) << "chromium painted nothing";
    EXPECT_NEAR(a.first, b.first, 4) << "from " << a.first << " to " << a.second << " against "
                                     << b.first << " to " << b.second;
    EXPECT_NEAR(a.second, b.second, 4) << "from " << a.first << " to " << a.second
                                       << " against " << b.first << " to " << b.second;
  }
}

#else

TEST(PicturePixels, PaintedPixelsLieWithinTheDrawingsExtent) {
  M726_POSIX_ONLY("runs rsvg-convert, a program of the build machine, as a child process");
}

TEST(PicturePixels, RsvgAndChromiumPaintEachTextOverTheSameExtent) {
  M726_POSIX_ONLY("runs rsvg-convert and chromium, programs of the build machine");
}

TEST(PicturePixels, EachMarkCodeLooksDifferentAtItsDefaultSize) {
  M726_POSIX_ONLY("runs rsvg-convert, a program of the build machine, as a child process");
}

TEST(PicturePixels, RendererShowsDrawingOrderAndNearlyWholeArcs) {
  M726_POSIX_ONLY("runs rsvg-convert, a program of the build machine, as a child process");
}

TEST(PicturePixels, RendererDrawsEachShapeWhereItsValuesPutIt) {
  M726_POSIX_ONLY("runs rsvg-convert, a program of the build machine, as a child process");
}

#endif

}  // namespace
