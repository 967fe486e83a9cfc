// The picture of a drawing, checked on its own elements: each entity kind read from exchange
// lines gives the element and attributes that put it where its values say, in its colour, line
// type and layer; the view is fitted with y upward; the output is well-formed SVG 1.1 and the
// same drawing always gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cctype>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "exchange/EntViews.h"
#include "exchange/Geometry.h"
#include "platform/Encoding.h"
#include "preview/SvgPicture.h"
#include "tests/support/SvgElements.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::ParseSvg;
using testing_support::SvgDocument;
using testing_support::SvgElement;

std::string Svg(const std::vector<std::string>& lines) {
  TJGdata jg;
  std::vector<String> u16;
  for (const std::string& l : lines) u16.push_back(platform::U16(l));
  TJGdataTestAccess::ReadLines(jg, u16);
  return preview::DrawingToSvg(jg);
}

// Two points at (0, 0) and (100, 100) fix the extent of every case, so the view runs from -5 to
// 105 both ways (a margin of 5 %) and 110 drawing units are 800 pixels.
const std::vector<std::string> kFrame = {"pt 0 0", "pt 100 100"};
constexpr double kScale = 800.0 / 110.0;
double PixelX(double x) { return (x + 5.0) * kScale; }
double PixelY(double y) { return (105.0 - y) * kScale; }

// An expected attribute value: words and numbers, where {Xv}, {Yv} and {Lv} stand for the
// picture's x of drawing x v, its y of drawing y v and a drawing length v in pixels; {Xv:p}
// and {Yv:p} add p pixels.
std::string Expand(const std::string& pattern) {
  std::string out;
  size_t at = 0;
  for (size_t open; (open = pattern.find('{', at)) != std::string::npos;) {
    const size_t close = pattern.find('}', open);
    out += pattern.substr(at, open - at);
    const std::string slot = pattern.substr(open + 1, close - open - 1);
    const size_t colon = slot.find(':');
    const double v = std::stod(slot.substr(1, colon == std::string::npos ? colon : colon - 1));
    const double extra = colon == std::string::npos ? 0.0 : std::stod(slot.substr(colon + 1));
    const double px = slot[0] == 'X' ? PixelX(v) : slot[0] == 'Y' ? PixelY(v) : v * kScale;
    out += std::to_string(px + extra);
    at = close + 1;
  }
  return out + pattern.substr(at);
}

// Tokens of an attribute value: numbers, and runs of other characters, split at blanks and
// commas and between a path command letter and its number.
std::vector<std::string> Tokens(const std::string& value) {
  auto separator = [](char c) { return c == ' ' || c == ',' || c == '\n' || c == '\t'; };
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  auto startsNumber = [&](size_t i) {
    const char c = value[i];
    if (digit(c) || c == '.') return true;
    return c == '-' && i + 1 < value.size() && (digit(value[i + 1]) || value[i + 1] == '.');
  };
  std::vector<std::string> out;
  for (size_t i = 0; i < value.size();) {
    if (separator(value[i])) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    if (startsNumber(i)) {
      while (end < value.size()) {
        const char c = value[end];
        const bool exponent = (c == 'e' || c == 'E') && end + 1 < value.size() &&
                              (digit(value[end + 1]) || value[end + 1] == '-');
        const bool exponentSign = c == '-' && (value[end - 1] == 'e' || value[end - 1] == 'E');
        if (!digit(c) && c != '.' && !exponent && !exponentSign) break;
        ++end;
      }
    } else {
      while (end < value.size() && !separator(value[end]) && !startsNumber(end)) ++end;
    }
    out.push_back(value.substr(i, end - i));
    i = end;
  }
  return out;
}

bool IsNumber(const std::string& t) {
  char* end = nullptr;
  std::strtod(t.c_str(), &end);
  return !t.empty() && end == t.c_str() + t.size();
}

// Equal token by token, numbers within 2 thousandths of a pixel (the picture rounds to
// thousandths).
::testing::AssertionResult SameValue(const std::string& actual, const std::string& pattern) {
  const std::vector<std::string> a = Tokens(actual), e = Tokens(Expand(pattern));
  bool same = a.size() == e.size();
  for (size_t i = 0; same && i < a.size(); ++i) {
    if (IsNumber(a[i]) && IsNumber(e[i])) {
      same = std::fabs(std::stod(a[i]) - std::stod(e[i])) <= 2e-3;
    } else {
      same = a[i] == e[i];
    }
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << actual << "\" is not \"" << Expand(pattern)
                                       << "\"";
}

struct Attribute {
  std::string name, value;
};

struct ElementCase {
  const char* what;
  std::vector<std::string> lines;   // read after the two frame points
  std::string element, cls;         // the element of this name and class (the last one) to check
  std::vector<Attribute> attributes;
  std::string text = "";            // its character data
  std::string layer = "lg0-ly0";    // the class of the layer around it
};

// The layer class ("lgG-lyL") of the innermost layer group around an element.
std::string LayerOf(const SvgElement& e) {
  for (auto it = e.ancestorClasses.rbegin(); it != e.ancestorClasses.rend(); ++it) {
    if (it->rfind("layer ", 0) == 0) {
      const std::string rest = it->substr(6);
      return rest.substr(0, rest.find(' '));
    }
  }
  return "";
}

// The places of a text's characters: its own x and the x of each of its spans.
std::string Places(const SvgDocument& doc, const SvgElement& text) {
  std::string places = text.Attr("x");
  const int index = static_cast<int>(&text - doc.elements.data());
  for (const SvgElement& e : doc.elements) {
    if (e.name == "tspan" && e.parent == index) places += " " + e.Attr("x");
  }
  return places;
}

TEST(SvgPicture, EachEntityKindGivesItsElement) {
  const ElementCase cases[] = {
      {"line in colour 2, line type 2 (dashed)", {"lc2", "lt2", "10 20 90 80"}, "line", "line",
       {{"x1", "{X10}"}, {"y1", "{Y20}"}, {"x2", "{X90}"}, {"y2", "{Y80}"},
        {"stroke", "#000000"}, {"stroke-dasharray", "8 4"}}},
      {"line in an extended colour, line type 5 (chain)", {"lc102", "lt5", "0 50 100 50"},
       "line", "line", {{"stroke", "#ff0000"}, {"stroke-dasharray", "16 3 2 3"}}},
      {"circle", {"lc3", "ci 50 50 25"}, "circle", "circle",
       {{"cx", "{X50}"}, {"cy", "{Y50}"}, {"r", "{L25}"}, {"stroke", "#00c000"}}},
      {"quarter arc from 0 to 90 degrees, counter-clockwise", {"ci 50 50 40 0 90 1 0"}, "path",
       "arc", {{"d", "M{X90} {Y50} A{L40} {L40} 0 0 0 {X50} {Y90}"}, {"stroke", "#00c0c0"}}},
      {"arc from 90 to 0 degrees: three quarters, the long way round in two halves", {"ci 50 50 40 90 0 1 0"},
       "path", "arc",
       {{"d", "M{X50} {Y90} A{L40} {L40} 0 0 0 {X21.715729} {Y21.715729} "
              "A{L40} {L40} 0 0 0 {X90} {Y50}"}}},
      {"arc from 350 to 10 degrees crosses 0", {"ci 50 50 40 350 10 1 0"}, "path", "arc",
       {{"d", "M{X89.392310} {Y43.054073} A{L40} {L40} 0 0 0 {X89.392310} {Y56.945927}"}}},
      {"half ellipse, flatness 0.5, tilted 30 degrees", {"ci 50 50 40 0 180 0.5 30"}, "path",
       "arc", {{"d", "M{X84.641016} {Y70} A{L40} {L20} -30 0 0 {X15.358984} {Y30}"}}},
      {"quarter ellipse, flatness 0.5, tilted 30 degrees: its end at 90 degrees",
       {"ci 50 50 40 0 90 0.5 30"}, "path", "arc",
       {{"d", "M{X84.641016} {Y70} A{L40} {L20} -30 0 0 {X40} {Y67.320508}"}}},
      {"whole ellipse from 0 to 360 as two halves", {"ci 50 50 40 0 360 0.5 0"}, "path", "arc",
       {{"d", "M{X90} {Y50} A{L40} {L20} 0 0 0 {X10} {Y50} A{L40} {L20} 0 0 0 {X90} {Y50}"}}},
      {"text: base point, direction, size, font and colour of its kind",
       {"cn0 4 5 0.5 3", "cc3", "cn\"$Arial Narrow", "ch 10 20 0 10 \"A<B&"}, "text", "text",
       {{"places", "{X12.5} {X15} {X17.5} {X20}"}, {"y", "{Y20}"},
        {"transform", "rotate(-90 {X12.5} {Y20})"},
        {"font-family", "'Arial Narrow', monospace"}, {"font-size", "{L5}"},
        {"textLength", ""}, {"fill", "#00c000"}, {"class", "text base-point-3"},
        {"xml:space", "preserve"}},
       "A<B&"},
      // The base-point code puts the library's box (BoxOfText) about the start point; "abc"
      // at width 4 and height 5 is a box of 6 by 5.
      {"text: code 0 starts at its point", {"cn0 4 5 0 1", "cc0", "ch 10 20 10 0 \"abc"},
       "text", "text", {{"places", "{X10} {X12} {X14}"}, {"y", "{Y20}"}}, "abc"},
      {"text: code 2 ends at its point", {"cn0 4 5 0 1", "cc2", "ch 10 20 10 0 \"abc"},
       "text", "text", {{"places", "{X4} {X6} {X8}"}, {"y", "{Y20}"}}, "abc"},
      {"text: code 4 is centred on its point", {"cn0 4 5 0 1", "cc4", "ch 10 20 10 0 \"abc"},
       "text", "text", {{"places", "{X7} {X9} {X11}"}, {"y", "{Y17.5}"}}, "abc"},
      {"text: code 6 hangs from its point", {"cn0 4 5 0 1", "cc6", "ch 10 20 10 0 \"abc"},
       "text", "text", {{"places", "{X10} {X12} {X14}"}, {"y", "{Y15}"}}, "abc"},
      {"text: code 8 has its upper right corner on its point",
       {"cn0 4 5 0 1", "cc8", "ch 10 20 10 0 \"abc"}, "text", "text",
       {{"places", "{X4} {X6} {X8}"}, {"y", "{Y15}"}}, "abc"},
      {"text: an unknown code counts as 0", {"cn0 4 5 0 1", "cc9", "ch 10 20 10 0 \"abc"},
       "text", "text", {{"places", "{X10} {X12} {X14}"}, {"y", "{Y20}"}}, "abc"},
      {"text: code 4 turned a quarter is centred along its own direction",
       {"cn0 4 5 0 1", "cc4", "ch 10 20 0 10 \"abc"}, "text", "text",
       {{"places", "{X12.5} {X14.5} {X16.5}"}, {"y", "{Y17}"},
        {"transform", "rotate(-90 {X12.5} {Y17})"}}, "abc"},
      {"text: full-width characters advance the width, a surrogate pair is one of them",
       {"cn0 4 5 1 1", "ch 10 20 10 0 \"図a\xF0\x9F\x98\x80" "b"}, "text", "text",
       {{"places", "{X10} {X15} {X18} {X23}"}}, "図a\xF0\x9F\x98\x80" "b"},
      {"text: a negative spacing runs the characters back",
       {"cn0 4 5 -3 1", "ch 10 20 10 0 \"abc"}, "text", "text",
       {{"places", "{X10} {X9} {X8}"}}, "abc"},
      {"text: '~' and half-width katakana advance half the width",
       {"cn0 4 5 1 1", "ch 10 20 10 0 \"ｱ~b"}, "text", "text",
       {{"places", "{X10} {X13} {X16}"}}, "ｱ~b"},
      {"text without a character width: the font's own widths, no places of its own",
       {"cn0 0 5 1 1", "ch 10 20 10 0 \"abc"}, "text", "text", {{"places", "{X10}"}}, "abc"},
      {"a font name that only opens an angle bracket is kept whole",
       {"cn\"$<Mincho", "ch 10 20 10 0 \"x"}, "text", "text",
       {{"font-family", "'<Mincho', monospace"}}, "x"},
      {"the host's font name in angle brackets is the name inside",
       {"cn\"$<ＭＳ ゴシック>", "ch 10 20 10 0 \"x"}, "text", "text",
       {{"font-family", "'ＭＳ ゴシック', monospace"}}, "x"},
      {"a font name of angle brackets alone", {"cn\"$<>", "ch 10 20 10 0 \"x"}, "text", "text",
       {{"font-family", "monospace"}}, "x"},
      {"text keeps its blanks; a font name with a quote stays one CSS string",
       {"cn\"$O'Brien \\ Sans", "ch 10 20 10 0 \"  two  blanks "}, "text", "text",
       {{"font-family", "'O\\'Brien \\\\ Sans', monospace"}},
       "  two  blanks "},
      {"point in the point colour", {"pn5", "pt 30 40"}, "circle", "point",
       {{"cx", "{X30}"}, {"cy", "{Y40}"}, {"fill", "#c000c0"}}},
      {"point mark kind 1 (code -1): a cross, scale 2", {"pt 30 40 2 0 -1"}, "g",
       "mark-code--1", {{"class", "point-mark mark-code--1"}, {"stroke", "#00c0c0"},
                        {"fill", "none"}}},
      {"dimension: its line", {"msg", "0 0 100 0", "cs 40 5 10 0 \"100"}, "line",
       "dimension-line", {{"x1", "{X0}"}, {"y1", "{Y0}"}, {"x2", "{X100}"}, {"y2", "{Y0}"}}},
      {"dimension: its text", {"msg", "0 0 100 0", "cs 40 5 10 0 \"100"}, "text",
       "dimension-text", {{"places", "{X40} {X41.5} {X43}"}, {"y", "{Y5}"}}, "100"},
      {"dimension: its line in the group of the line's layer",
       {"ly1", "lw3", "msg", "0 0 100 0", "ly2", "cs 40 5 10 0 \"100"}, "line", "dimension-line",
       {{"class", "dimension-line line-type-1 width-3"}, {"stroke-width", "2"}}, "", "lg0-ly1"},
      {"dimension: its text in the group of the text's layer",
       {"ly1", "msg", "0 0 100 0", "ly2", "cs 40 5 10 0 \"100"}, "text", "dimension-text", {},
       "100", "lg0-ly2"},
      {"block insertion: marker and name, each character at its place in a monospaced font",
       {"BL 20 30 door&frame"}, "text", "",
       {{"places", "{X20:7} {X20:14.2} {X20:21.4} {X20:28.6} {X20:35.8} {X20:43} {X20:50.2} "
              "{X20:57.4} {X20:64.6} {X20:71.8}"},
        {"y", "{Y30:-5}"}, {"font-family", "monospace"}}, "door&frame"},
      {"three-point solid in its RGB colour (colour 10)", {"lc10 255", "sl 10 10 90 10 50 80"},
       "polygon", "solid-3",
       {{"points", "{X10},{Y10} {X90},{Y10} {X50},{Y80}"}, {"fill", "#ff0000"},
        {"stroke", "none"}}},
      {"four-point solid", {"lc10 65280", "sl 10 10 90 10 90 90 10 90"}, "polygon", "solid-4",
       {{"points", "{X10},{Y10} {X90},{Y10} {X90},{Y90} {X10},{Y90}"}, {"fill", "#00ff00"}}},
      {"solid in a colour code", {"lc6", "sl 10 10 90 10 50 80"}, "polygon", "solid-3",
       {{"fill", "#0000ff"}}},
      {"two-point solid: a wide line", {"lc10 16711680", "sl 10 10 90 90"}, "line", "solid-2",
       {{"x1", "{X10}"}, {"y2", "{Y90}"}, {"stroke", "#0000ff"}, {"stroke-width", "3"}}},
      {"sc solid: a sector of 90 degrees", {"lc10 255", "sc 50 50 40 1 0 0 90 100"}, "path",
       "solid-sc",
       {{"d", "M{X90} {Y50} A{L40} {L40} 0 0 0 {X50} {Y90} L{X50} {Y50} Z"},
        {"fill", "#ff0000"}, {"stroke", "none"}}},
      {"sc solid: a negative sweep runs back from its start",
       {"lc10 255", "sc 50 50 40 1 0 90 -90 100"}, "path", "solid-sc",
       {{"d", "M{X90} {Y50} A{L40} {L40} 0 0 0 {X50} {Y90} L{X50} {Y50} Z"}}},
      {"so solid: a whole ring", {"lc10 255", "so 50 50 40 1 0 0 0 20"}, "path", "solid-so",
       {{"d", "M{X90} {Y50} A{L40} {L40} 0 0 0 {X10} {Y50} A{L40} {L40} 0 0 0 {X90} {Y50} Z "
              "M{X70} {Y50} A{L20} {L20} 0 0 0 {X30} {Y50} A{L20} {L20} 0 0 0 {X70} {Y50} Z"},
        {"fill-rule", "evenodd"}}},
      {"se solid: a wide arc", {"lc10 255", "se 50 50 40 1 0 90 90 0"}, "path", "solid-se",
       {{"d", "M{X50} {Y90} A{L40} {L40} 0 0 0 {X10} {Y50}"}, {"stroke", "#ff0000"},
        {"stroke-width", "3"}}},
      {"layer group C, layer A", {"lgC", "lyA", "10 20 90 80"}, "line", "line", {}, "",
       "lgC-lyA"},
      {"line width 1: a stroke of one pixel", {"lw1", "10 20 90 80"}, "line", "line",
       {{"class", "line line-type-1 width-1"}, {"stroke-width", ""}}},
      {"line width 5: three pixels", {"lw5", "10 20 90 80"}, "line", "line",
       {{"class", "line line-type-1 width-5"}, {"stroke-width", "3"}}},
      {"line width 14: seven and a half pixels", {"lw14", "10 20 90 80"}, "line", "line",
       {{"stroke-width", "7.5"}}},
      {"line width 100: at most eight pixels", {"lw100", "10 20 90 80"}, "line", "line",
       {{"class", "line line-type-1 width-100"}, {"stroke-width", "8"}}},
      {"line width 0 and below: one pixel", {"lw-3", "10 20 90 80"}, "line", "line",
       {{"class", "line line-type-1 width--3"}, {"stroke-width", ""}}},
      {"a circle's width", {"lw2", "ci 50 50 25"}, "circle", "circle",
       {{"class", "circle line-type-1 width-2"}, {"stroke-width", "1.5"}}},
      {"an arc's width", {"lw4", "ci 50 50 40 0 90 1 0"}, "path", "arc",
       {{"class", "arc line-type-1 width-4"}, {"stroke-width", "2.5"}}},
      {"a solid keeps its own width whatever the line width", {"lw9", "lc10 255", "sl 10 10 90 90"},
       "line", "solid-2", {{"class", "solid solid-2"}, {"stroke-width", "3"}}},
      {"the cross of mark code 7 is cut out of its disk in white", {"pt 30 40 1 0 7"}, "path", "",
       {{"stroke", "#ffffff"}}},
  };
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = kFrame;
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    const std::string svg = Svg(lines);
    const SvgDocument doc = ParseSvg(svg);
    ASSERT_TRUE(doc.ok) << doc.error << "\n" << svg;
    const auto found = doc.Find(c.element, c.cls);
    ASSERT_FALSE(found.empty()) << svg;
    const SvgElement& e = *found.back();
    for (const Attribute& a : c.attributes) {
      const std::string value = a.name == "places" ? Places(doc, e) : e.Attr(a.name);
      EXPECT_TRUE(SameValue(value, a.value)) << a.name << "\n" << svg;
    }
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(LayerOf(e), c.layer);
  }
}

// A mark's glyph stands at its point, its size from the scale and turned by its angle: the
// triangle of kind 5 points up, and turned by 90 degrees it points left.
TEST(SvgPicture, PointMarksAreTurnedAndScaled) {
  struct Case {
    const char* line;
    const char* d;
  } cases[] = {
      {"pt 30 40 1 0 -5", "M{X30} {Y40:-6} L{X30:-5.196} {Y40:3} L{X30:5.196} {Y40:3} Z"},
      {"pt 30 40 2 90 -5", "M{X30:-12} {Y40} L{X30:6} {Y40:10.392} L{X30:6} {Y40:-10.392} Z"},
      {"pt 30 40 -1 0 -5", "M{X30} {Y40:-6} L{X30:-5.196} {Y40:3} L{X30:5.196} {Y40:3} Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const SvgDocument doc = ParseSvg(Svg({"pt 0 0", "pt 100 100", c.line}));
    ASSERT_TRUE(doc.ok) << doc.error;
    const auto paths = doc.Find("path");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(SameValue(paths.front()->Attr("d"), c.d));
  }
}

// Every mark code has a glyph of its own, and codes outside -7..11 are drawn as -3, as the host
// gets them.
TEST(SvgPicture, EveryMarkCodeHasItsOwnGlyph) {
  std::vector<std::string> glyphs;
  for (int code = -7; code <= 11; ++code) {
    const std::string svg = Svg({"pt 0 0 1 0 " + std::to_string(code)});
    const auto start = svg.find("<g class=\"point-mark");
    ASSERT_NE(start, std::string::npos) << code;
    std::string glyph = svg.substr(svg.find(" stroke=", start));
    glyph = glyph.substr(0, glyph.find("</g>"));
    for (const std::string& earlier : glyphs) EXPECT_NE(glyph, earlier) << code;
    glyphs.push_back(glyph);
  }
  EXPECT_EQ(Svg({"pt 0 0 1 0 12"}), Svg({"pt 0 0 1 0 -3"}));
}

TEST(SvgPicture, ViewIsFittedToTheExtentWithYUpward) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* width;
    const char* height;
  } cases[] = {
      {"a square extent", {"0 0 100 100"}, "800", "800"},
      {"a flat line: the margin alone gives the height", {"0 0 200 0"}, "800", "72.727"},
      {"a tall extent", {"0 0 50 100"}, "436.364", "800"},
      {"an empty drawing", {}, "800", "800"},
      {"a single point", {"pt 7 7"}, "800", "800"},
      {"the left half of a circle reaches to 180 degrees", {"ci 0 0 10 90 270 1 0"}, "436.364",
       "800"},
      {"the lower half of a circle reaches to 270 degrees", {"ci 0 0 10 180 360 1 0"}, "800",
       "436.364"},
      {"an ellipse turned upright", {"ci 0 0 10 0 360 0.5 90"}, "436.364", "800"},
      {"a sector holds its centre", {"sc 0 0 10 1 0 45 90 0"}, "800", "586.987"},
      // The ring of 60.5 pixels about its point (its stroke included) and the picture's margin of
      // 36.364 pixels beyond it, on both sides.
      {"a mark taller than a flat picture's margins: pads above and below",
       {"0 0 100 0", "pt 50 0 10 0 -3"}, "800", "193.727"},
      {"a mark wider than a tall picture's margins: pads left and right",
       {"0 0 0 100", "pt 0 50 10 0 -3"}, "193.727", "800"},
      {"a point's dot at the edge stays within the margin", {"0 0 100 0", "pt 0 0"}, "800",
       "72.727"},
      {"a mark at the right edge keeps the margin beyond it",
       {"0 0 100 0", "pt 100 0 1 0 -3"}, "806.5", "85.727"},
      {"a mark's scale, however large, is capped at 200 pixels a unit",
       {"0 0 10 10", "pt 10 10 1e90 0 3"}, "1000.5", "1000.5"},
      {"a second mark measures from the picture before the first one's pads",
       {"0 0 0 100", "pt 0 50 10 0 -3", "pt 0 20 10 0 -3"}, "193.727", "800"},
      {"a mark at the right edge of a tiny picture keeps the margin beyond it",
       {"0 0 1e-201 0", "pt 1e-201 0 1 0 -3"}, "806.5", "85.727"},
      {"a block name at the right edge: its advance and a glyph's overhang, the margin beyond",
       {"0 0 100 0", "BL 100 0 abcdefghij"}, "880.2", "97.627"},
      {"an ellipse tilted 30 degrees", {"ci 0 0 10 0 360 0.5 30"}, "800", "606.4"},
      {"a band leaves its centre out of the view, as a sector does not",
       {"se 0 0 10 1 0 45 90 0"}, "800", "223.35"},
      {"the inner arc of a ring sector reaches below its outer arc", {"so 0 0 10 1 0 45 90 5"},
       "800", "405.169"},
      {"a text turned upright reaches left of its base point",
       {"cn0 4 5 0 1", "ch 0 0 0 10 \"ab", "pt 3 0"}, "800", "719.192"},
      {"a text is as long as its advances, its last spacing not counted",
       {"cn0 10 5 10 1", "ch 0 0 10 0 \"図図"}, "800", "248.68"},
      {"a dimension whose line is left out takes its text out of the view",
       {"0 0 200 0", "msg", "1e301 0 0 0", "cs 0 100 10 0 \"100"}, "800", "72.727"},
      {"a dimension whose text is left out keeps its line in the view",
       {"msg", "0 0 200 0", "cs 1e301 0 10 0 \"100"}, "800", "72.727"},
      {"a point beyond what a picture holds takes no room", {"0 0 200 0", "pt 1e301 0"}, "800",
       "72.727"},
      {"a negative mark scale holds as much as the positive one",
       {"0 0 100 0", "pt 50 0 -10 0 -3"}, "800", "193.727"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SvgDocument doc = ParseSvg(Svg(c.lines));
    ASSERT_TRUE(doc.ok) << doc.error;
    const SvgElement& svg = doc.elements.front();
    EXPECT_EQ(svg.Attr("width"), c.width);
    EXPECT_EQ(svg.Attr("height"), c.height);
    EXPECT_EQ(svg.Attr("viewBox"), std::string("0 0 ") + c.width + " " + c.height);
    EXPECT_EQ(svg.Attr("version"), "1.1");
  }
  // y upward: the higher end of a line is nearer the top of the picture.
  const SvgDocument doc = ParseSvg(Svg({"0 0 100 100"}));
  const SvgElement& line = *doc.Find("line").front();
  EXPECT_LT(std::stod(line.Attr("y2")), std::stod(line.Attr("y1")));
  EXPECT_TRUE(SameValue(line.Attr("x1"), "{X0}"));
  EXPECT_TRUE(SameValue(line.Attr("y1"), "{Y0}"));
}

// Entities stand in drawing order, later ones over earlier ones, as the host draws them: a line
// on layer 0 drawn after a solid on layer 1 is painted over it.
TEST(SvgPicture, EntitiesArePaintedInDrawingOrder) {
  const SvgDocument doc =
      ParseSvg(Svg({"ly1", "lc10 255", "sl 0 0 100 0 100 100 0 100", "ly0", "lc6", "0 50 100 50",
                    "ly1", "pt 50 50"}));
  ASSERT_TRUE(doc.ok) << doc.error;
  std::vector<std::string> order;
  for (const SvgElement& e : doc.elements) {
    if (e.name == "polygon" || e.name == "line" || e.HasClass("point")) order.push_back(e.name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"polygon", "line", "circle"}));
}

// Each run of entities on one layer is a group of the layer inside one of its layer group; the
// groups carry the states and names of the exchange file, and nothing else.
TEST(SvgPicture, EachRunOfALayerIsAGroupWithItsStateAndName) {
  const std::string svg = Svg({"lg2 5", "ly1 7", "lynwalls", "0 0 1 1", "lg0", "ly3", "2 2 3 3",
                               "lg2", "ly1", "4 4 5 5", "lg2", "lgndoors", "ly0", "6 6 7 7"});
  const SvgDocument doc = ParseSvg(svg);
  ASSERT_TRUE(doc.ok) << doc.error << "\n" << svg;
  std::vector<std::string> groups;
  for (const SvgElement& e : doc.elements) {
    if (e.name != "g" || e.HasClass("drawing")) continue;
    groups.push_back(e.Attr("class"));
    const SvgElement* title = nullptr;
    for (const SvgElement& t : doc.elements) {
      if (t.name == "title" && t.parent == static_cast<int>(&e - doc.elements.data())) title = &t;
    }
    if (title) groups.back() += " [" + title->text + "]";
  }
  EXPECT_EQ(groups, (std::vector<std::string>{
                        "layer-group lg2 layer-group-state-5 [doors]",
                        "layer lg2-ly1 layer-state-7 [walls]",
                        "layer-group lg0 layer-group-state-0",
                        "layer lg0-ly3 layer-state-0",
                        "layer-group lg2 layer-group-state-5 [doors]",
                        "layer lg2-ly1 layer-state-7 [walls]",
                        "layer lg2-ly0 layer-state-0",
                    }));
  // Each line in its own layer, in drawing order; a layer group holds its layers.
  const auto lines = doc.Find("line");
  ASSERT_EQ(lines.size(), 4u);
  const char* layers[] = {"lg2-ly1", "lg0-ly3", "lg2-ly1", "lg2-ly0"};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(LayerOf(*lines[i]), layers[i]) << i;
    EXPECT_TRUE(lines[i]->WithinClass(std::string(layers[i]).substr(0, 3))) << i;
    if (i > 0) {
      EXPECT_LT(std::stod(lines[i - 1]->Attr("x1")), std::stod(lines[i]->Attr("x1")));
    }
  }
  // The states are the picture's record of the file, not a look: no group has a style.
  for (const SvgElement& e : doc.elements) {
    if (e.name == "g" && !e.HasClass("drawing")) {
      EXPECT_EQ(e.attributes.size(), 1u) << e.Attr("class");
    }
  }
}

// A layer group or layer out of range, set through a writable view, is named as it is and given
// no state or name: the range is checked before an index is made of it (which for a group of
// 0x10000000 would overflow; the sanitizer build reports that).
TEST(SvgPicture, LayersOutOfRangeAreNamedWithoutStateOrIndex) {
  const struct {
    int group, layer;
    const char* layerGroup;
    const char* layerClass;
  } cases[] = {
      {0x10000000, 0, "layer-group lg10000000", "layer lg10000000-ly0"},
      {0x7FFFFFFF, 15, "layer-group lg7FFFFFFF", "layer lg7FFFFFFF-lyF"},
      {2, 0x10000000, "layer-group lg2 layer-group-state-5", "layer lg2-ly10000000"},
  };
  for (const auto& c : cases) {
    TJGdata jg;
    TJGdataTestAccess::ReadLines(jg, {u"lg2 5", u"0 0 1 1"});
    jwwgaibu::Lines(jg)[0].att.LGrp = c.group;
    jwwgaibu::Lines(jg)[0].att.Lay = c.layer;
    const SvgDocument doc = ParseSvg(preview::DrawingToSvg(jg));
    ASSERT_TRUE(doc.ok) << doc.error;
    std::vector<std::string> groups;
    for (const SvgElement& e : doc.elements) {
      if (e.name == "g" && !e.HasClass("drawing")) groups.push_back(e.Attr("class"));
    }
    EXPECT_EQ(groups, (std::vector<std::string>{c.layerGroup, c.layerClass})) << c.layerClass;
  }
}

// The current point and the end point of each arc command of path data: an arc whose two points
// are the same is not drawn at all.
std::vector<std::pair<std::string, std::string>> ArcEnds(const std::string& d) {
  const std::vector<std::string> t = Tokens(d);
  std::vector<std::pair<std::string, std::string>> ends;
  std::string at;
  for (size_t i = 0; i < t.size();) {
    if ((t[i] == "M" || t[i] == "L") && i + 2 < t.size()) {
      at = t[i + 1] + " " + t[i + 2];
      i += 3;
    } else if (t[i] == "A" && i + 7 < t.size()) {
      const std::string to = t[i + 6] + " " + t[i + 7];
      ends.push_back({at, to});
      at = to;
      i += 8;
    } else {
      ++i;
    }
  }
  return ends;
}

// An arc, sector or ring a hair short of a whole turn is drawn: no arc of its path runs from a
// point back to the same point.
TEST(SvgPicture, ArcsAHairShortOfAWholeTurnAreDrawn) {
  const struct {
    const char* line;
    const char* cls;
  } cases[] = {
      {"ci 50 50 10 0 359.99999 1 0", "arc"},
      {"ci 50 50 10 30 29.99999 0.5 20", "arc"},
      {"sc 50 50 10 1 0 0 359.99999 0", "solid-sc"},
      {"sc 50 50 10 1 0 0 -359.99999 0", "solid-sc"},
      {"se 50 50 10 1 0 0 359.99999 0", "solid-se"},
      {"sg 50 50 10 1 0 0 359.99999 3", "solid-sg"},
      {"so 50 50 10 1 0 10 359.99999 3", "solid-so"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const SvgDocument doc = ParseSvg(Svg({"pt 0 0", "pt 100 100", c.line}));
    ASSERT_TRUE(doc.ok) << doc.error;
    const auto paths = doc.Find("path", c.cls);
    ASSERT_EQ(paths.size(), 1u);
    const auto ends = ArcEnds(paths.front()->Attr("d"));
    ASSERT_FALSE(ends.empty());
    for (const auto& [from, to] : ends) EXPECT_NE(from, to) << paths.front()->Attr("d");
  }
}

// A round solid whose sweep is a whole turn or more, either way, is the whole disk or ring, the
// same as one of sweep 0; a hair short of a whole turn stays a sector.
TEST(SvgPicture, RoundSolidsOfAWholeTurnOrMoreAreWhole) {
  for (const char* kind : {"sc", "se", "so", "sg"}) {
    const std::string head = std::string(kind) + " 50 50 10 1 0 0 ";
    const std::string inner = (kind[1] == 'o' || kind[1] == 'g') ? " 5" : " 0";
    const std::string whole = Svg({"pt 0 0", "pt 100 100", head + "0" + inner});
    for (const char* da : {"360", "360.000001", "-360.000001", "450", "-450", "720.5",
                           "359.99999999999", "-359.99999999999"}) {
      SCOPED_TRACE(head + da);
      EXPECT_EQ(Svg({"pt 0 0", "pt 100 100", head + da + inner}), whole);
    }
    EXPECT_NE(Svg({"pt 0 0", "pt 100 100", head + "359.9" + inner}), whole);
    EXPECT_NE(Svg({"pt 0 0", "pt 100 100", head + "-359.9" + inner}), whole);
  }
}

// Values up to 1e300 either way are drawn, the view fitted to them; what lies beyond, or is not
// finite, is left out and counted, and the rest is drawn.
TEST(SvgPicture, ValuesBeyondWhatAPictureHoldsAreCounted) {
  const struct {
    const char* what;
    std::vector<String> lines;
    size_t drawn, leftOut;
  } cases[] = {
      {"a line of 1e300 each way and a small one", {u"1e300 1e300 -1e300 -1e300", u"0 0 10 10"},
       2, 0},
      {"a circle of radius 1e300", {u"ci 0 0 1e300", u"0 0 10 10"}, 2, 0},
      {"a line beyond 1e300", {u"1e301 0 0 0", u"0 0 10 10"}, 1, 1},
      {"an ellipse whose second axis is beyond 1e300",
       {u"ci 0 0 1e200 0 90 1e101 0", u"0 0 10 10"}, 1, 1},
      {"a sector whose second axis is beyond 1e300",
       {u"sc 0 0 1e200 1e101 0 0 90 0", u"0 0 10 10"}, 1, 1},
      {"a ring whose inner radius is beyond 1e300", {u"so 0 0 10 1 0 0 90 1e301", u"0 0 10 10"},
       1, 1},
      {"a text whose run is beyond 1e300", {u"cn0 1e300 1 0 1", u"ch 0 0 1 0 \"abcd",
                                            u"0 0 10 10"}, 1, 1},
      {"a text whose glyphs reach beyond 1e300", {u"cn0 0 5e299 0 1", u"ch 0 0 1 0 \"abc",
                                                  u"0 0 10 10"}, 1, 1},
      {"a dimension whose text lies beyond: counted once", {u"msg", u"0 0 100 0",
                                                            u"cs 1e301 0 10 0 \"100"}, 1, 1},
      {"a dimension whose line lies beyond: its text goes with it, counted once",
       {u"msg", u"1e301 0 0 0", u"cs 0 0 10 0 \"100", u"0 0 10 10"}, 1, 1},
      {"a mark, a point, a block and solids of two and three corners beyond",
       {u"pt 1e301 0 1 0 -3", u"pt 1e301 0", u"BL 0 1e301 door", u"sl 0 0 1e301 0 0 1",
        u"sl 0 0 0 1e301", u"0 0 10 10"}, 1, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TJGdata jg;
    TJGdataTestAccess::ReadLines(jg, c.lines);
    std::ostringstream out;
    EXPECT_EQ(preview::WriteSvg(jg, out), c.leftOut);
    const SvgDocument doc = ParseSvg(out.str());
    ASSERT_TRUE(doc.ok) << doc.error;
    size_t drawn = 0;
    for (const SvgElement& e : doc.elements) {
      for (const char* kind : {"line", "circle", "dimension-line", "text", "dimension-text",
                               "point", "point-mark", "block", "solid"}) {
        if (e.HasClass(kind)) {
          ++drawn;
          break;
        }
      }
    }
    EXPECT_EQ(drawn, c.drawn) << out.str();
  }
  // Both lines drawn, the view fitted to the larger one.
  const SvgDocument doc = ParseSvg(Svg({"1e300 1e300 -1e300 -1e300", "0 0 10 10"}));
  const auto lines = doc.Find("line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->Attr("x1"), "763.636");
  EXPECT_EQ(lines[1]->Attr("x1"), "400");
}

// Whatever is drawn at screen size, however large its scale or long its name, the picture stays
// within 4096 pixels either way.
TEST(SvgPicture, PictureSizeIsBounded) {
  const std::string longName(3000, 'n');
  std::string wideName;
  for (int i = 0; i < 3000; ++i) wideName += "図";
  for (const std::vector<std::string>& lines : std::vector<std::vector<std::string>>{
           {"0 0 10 10", "pt 5 5 1e6 0 3"},
           {"0 0 10 10", "pt 5 5 1e90 0 11"},
           {"0 0 100 0", "BL 100 0 " + longName},
           {"0 0 100 0", "BL 100 0 " + wideName, "pt 0 0 1e9 0 11", "pt 100 0 1e9 0 11"},
           {"0 0 0 1e-300", "pt 0 0 1e9 0 11", "BL 0 0 " + wideName},
       }) {
    SCOPED_TRACE(lines.back().substr(0, 40));
    const SvgDocument doc = ParseSvg(Svg(lines));
    ASSERT_TRUE(doc.ok) << doc.error;
    EXPECT_LE(std::stod(doc.elements.front().Attr("width")), 4096.0);
    EXPECT_LE(std::stod(doc.elements.front().Attr("height")), 4096.0);
  }
  // A name cut short ends in an ellipsis and stands whole in the block's title.
  const SvgDocument doc = ParseSvg(Svg({"0 0 100 0", "BL 100 0 " + longName}));
  const auto texts = doc.Find("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text, std::string(119, 'n') + "\xE2\x80\xA6");
  EXPECT_EQ(Tokens(Places(doc, *texts[0])).size(), 120u);
  ASSERT_EQ(doc.Find("title").size(), 1u);
  EXPECT_EQ(doc.Find("title")[0]->text, longName);
  // A name of 120 characters is shown whole, with no title.
  const SvgDocument whole = ParseSvg(Svg({"0 0 100 0", "BL 100 0 " + longName.substr(0, 120)}));
  EXPECT_EQ(whole.Find("text")[0]->text, longName.substr(0, 120));
  EXPECT_TRUE(whole.Find("title").empty());
}

// A radius counts as missing when it is at most 1e-10, negative radii included, for every shape
// with one.
TEST(SvgPicture, NegativeRadiusIsAMissingShape) {
  for (const char* line : {"ci 50 50 -10", "ci 50 50 -10 0 90 1 0", "ci 50 50 1e-11 0 90 1 0",
                           "sc 50 50 -10 1 0 0 90 0", "se 50 50 -10 1 0 0 90 0",
                           "sg 50 50 -10 1 0 0 90 3", "so 50 50 10 1 0 0 90 -3",
                           "so 50 50 10 1 0 0 90 10"}) {
    SCOPED_TRACE(line);
    const std::string svg = Svg({"pt 0 0", "pt 100 100", line});
    const SvgDocument doc = ParseSvg(svg);
    ASSERT_TRUE(doc.ok) << doc.error;
    EXPECT_EQ(doc.Find("path").size() + doc.Find("circle", "circle").size(), 0u) << svg;
  }
}

// Every extent gives a picture of finite numbers, from nothing at all to the largest values a
// picture holds, and a tiny drawing is still fitted to its own extent.
TEST(SvgPicture, EveryExtentGivesFiniteNumbers) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
  } cases[] = {
      {"a line of 1e-307", {"0 0 1e-307 0"}},
      {"a line of the smallest double", {"0 0 5e-324 0"}},
      {"a tiny circle far out", {"ci 1e50 1e50 1e-290"}},
      {"a line of 1e-300", {"0 0 0 1e-300", "ci 0 0 2e-301 0 180 1 0"}},
      {"a drawing of zero extent", {"0 0 0 0", "pt 0 0"}},
      {"the largest values", {"-1e100 -1e100 1e100 1e100", "ci 0 0 1e100"}},
      {"values of 1e300, the largest a picture holds",
       {"-1e300 -1e300 1e300 1e300", "ci 0 0 1e300 0 90 1 30", "sc 0 0 1e300 1 0 0 90 0",
        "so 1e300 0 1e300 1 0 0 0 1e299", "cn0 1e299 1e299 0 1", "ch 0 0 1 0 \"ab",
        "pt 1e300 0 1e300 0 11", "BL -1e300 1e300 name"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string svg = Svg(c.lines);
    const SvgDocument doc = ParseSvg(svg);
    ASSERT_TRUE(doc.ok) << doc.error;
    for (const SvgElement& e : doc.elements) {
      for (const auto& [name, value] : e.attributes) {
        for (const std::string& token : Tokens(value)) {
          if (IsNumber(token)) {
            EXPECT_TRUE(std::isfinite(std::stod(token))) << name << "=" << value;
          }
        }
        EXPECT_EQ(value.find("inf"), std::string::npos) << name << "=" << value;
        EXPECT_EQ(value.find("nan"), std::string::npos) << name << "=" << value;
      }
    }
  }
  // The 1e-307 line spans the picture as a line of 100 spans it.
  EXPECT_EQ(Svg({"0 0 1e-307 0"}).size(), Svg({"0 0 100 0"}).size());
  const SvgDocument tiny = ParseSvg(Svg({"0 0 1e-307 0"}));
  const SvgDocument large = ParseSvg(Svg({"0 0 100 0"}));
  EXPECT_EQ(tiny.Find("line").front()->attributes, large.Find("line").front()->attributes);
}

// Marks, block names and texts are held whole by the picture, with room for any glyph: a block
// name of 24 characters at 12 pixels a character, a mark of scale 10 and a text's descenders.
TEST(SvgPicture, TheViewHoldsEveryMarkNameAndTextWhole) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
  } cases[] = {
      {"a block name at the right edge", {"0 0 100 0", "BL 100 0 a_rather_long_block_name"}},
      {"a block name at the top", {"0 0 100 100", "BL 50 100 name"}},
      {"a big mark at the right edge", {"0 0 100 0", "pt 100 50 10 0 -3"}},
      {"a big mark at the left", {"0 0 100 0", "pt 0 50 10 45 -4"}},
      {"a ringed mark", {"0 0 100 100", "pt 0 0 3 0 11"}},
      {"a big mark in the middle of a flat picture", {"0 0 100 0", "pt 50 0 10 0 -3"}},
      {"a big mark in the middle of a tall picture", {"0 0 0 100", "pt 0 50 10 0 -3"}},
      {"a point alone", {"pt 7 7"}},
      {"a text with descenders", {"0 10 100 10", "ch 0 0 10 0 \"gjpqy"}},
      {"a text turned upside down", {"0 0 100 0", "ch 100 0 -10 0 \"Upside"}},
      {"a text with no forced width", {"cn0 5 5 -5 0", "ch 0 0 10 0 \"WWW"}},
      {"narrow places for wide glyphs: the last glyph reaches past the text's advance",
       {"0 0 100 0", "cn0 2 10 0 2", "ch 60 5 10 0 \"WWWWWWWWWWWWWWWWWWWW"}},
      {"a spacing that runs the characters back past the base point",
       {"0 0 100 0", "cn0 4 5 -30 1", "ch 0 0 10 0 \"abc"}},
      {"a block name of 3000 characters, cut after 120",
       {"0 0 100 0", "BL 100 0 " + std::string(3000, 'n')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string svg = Svg(c.lines);
    const SvgDocument doc = ParseSvg(svg);
    ASSERT_TRUE(doc.ok) << doc.error;
    const double width = std::stod(doc.elements.front().Attr("width"));
    const double height = std::stod(doc.elements.front().Attr("height"));
    // The box that each element may cover, in pixels: left, right, top, bottom.
    std::vector<std::array<double, 4>> boxes;
    for (const SvgElement& e : doc.elements) {
      auto num = [&](const char* name) { return std::stod(e.Attr(name)); };
      if (e.name == "text") {
        // From its first character's place to a glyph as wide as the font size past its last
        // one; a text without places runs at most its font size a character.
        const double size = num("font-size");
        const std::vector<std::string> xs = Tokens(Places(doc, e));
        size_t characters = 0;
        for (unsigned char ch : e.text) characters += (ch & 0xC0) != 0x80;
        const double first = std::stod(xs.front());
        double low = first, high = first;
        for (const std::string& x : xs) {
          low = std::min(low, std::stod(x));
          high = std::max(high, std::stod(x));
        }
        const double run = xs.size() > 1 ? high - first + size : characters * size;
        const double back = first - low;
        if (e.Attr("transform").empty()) {
          boxes.push_back({first - back, first + run, num("y") - size, num("y") + 0.25 * size});
        } else {
          // Turned half a turn about its base point: it runs left and hangs below.
          boxes.push_back({first - run, first + back, num("y") - 0.25 * size, num("y") + size});
        }
      } else if (e.name == "circle") {
        boxes.push_back({num("cx") - num("r"), num("cx") + num("r"), num("cy") - num("r"),
                         num("cy") + num("r")});
      } else if (e.name == "path" && e.WithinClass("point-mark")) {
        const std::vector<std::string> t = Tokens(e.Attr("d"));
        for (size_t i = 0; i + 2 < t.size(); ++i) {
          if (t[i] == "M" || t[i] == "L") {
            const double x = std::stod(t[i + 1]), y = std::stod(t[i + 2]);
            boxes.push_back({x, x, y, y});
          }
        }
      }
    }
    ASSERT_FALSE(boxes.empty()) << svg;
    for (const auto& b : boxes) {
      EXPECT_GE(b[0], 0.0) << svg;
      EXPECT_LE(b[1], width) << svg;
      EXPECT_GE(b[2], 0.0) << svg;
      EXPECT_LE(b[3], height) << svg;
    }
  }
}

// The document written to a stream is the same as the one returned whole.
TEST(SvgPicture, StreamedDocumentIsTheSame) {
  TJGdata jg;
  TJGdataTestAccess::ReadLines(jg, {u"lg1", u"0 0 100 0", u"ci 50 50 25", u"BL 0 0 door"});
  for (int i = 0; i < 3000; ++i) jg.A_Line(i, 0, i, 10);  // more than one buffer full
  std::ostringstream out;
  preview::WriteSvg(jg, out);
  EXPECT_EQ(out.str(), preview::DrawingToSvg(jg));
  EXPECT_GT(out.str().size(), 100000u);
  EXPECT_TRUE(ParseSvg(out.str()).ok);
}

// Any text the state can hold gives a well-formed document: markup characters are escaped and
// code units that XML cannot carry become U+FFFD.
TEST(SvgPicture, AnyStoredTextGivesWellFormedXml) {
  TJGdata jg;
  String nasty = u"<&>\"' ";
  nasty += char16_t(0x01);
  nasty += char16_t(0xD800);  // a lone surrogate
  nasty += u"x";
  nasty += char16_t(0xFFFF);
  nasty += u"\U0001F600";     // a pair stays one character
  jg.A_Font(nasty);
  jg.A_Text(0, 0, 0, 10, 0, nasty);
  jg.A_Text(0, 0, 5, 10, 0, u"]]>");
  const std::string svg = preview::DrawingToSvg(jg);
  const SvgDocument doc = ParseSvg(svg);
  ASSERT_TRUE(doc.ok) << doc.error << "\n" << svg;
  const auto texts = doc.Find("text", "text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, "<&>\"' \xEF\xBF\xBD\xEF\xBF\xBDx\xEF\xBF\xBD\xF0\x9F\x98\x80");
  EXPECT_EQ(texts[1]->text, "]]>");
}

// Values that no picture can hold, and entities that describe no shape, are left out; the rest of
// the drawing is drawn and the view is fitted to it alone.
TEST(SvgPicture, EntitiesWithoutAShapeAreLeftOut) {
  TJGdata jg;
  const double inf = std::numeric_limits<double>::infinity();
  jg.A_Line(0, 0, inf, 0);
  jg.A_Line(0, 0, std::nan(""), 1);
  jg.A_Circle(0, 0, 1e301);
  jg.A_Line(0, 0, 100, 100);
  TJGdataTestAccess::ReadLines(jg, {u"ci 50 50 0", u"ci 50 50 5 0 90 0 0"});
  const SvgDocument doc = ParseSvg(preview::DrawingToSvg(jg));
  ASSERT_TRUE(doc.ok) << doc.error;
  EXPECT_EQ(doc.Find("line").size(), 1u);
  EXPECT_EQ(doc.Find("circle").size(), 0u);
  EXPECT_EQ(doc.Find("path").size(), 0u);
  EXPECT_TRUE(SameValue(doc.Find("line").front()->Attr("x2"), "{X100}"));
}

// The same drawing gives the same bytes, whichever encoding its exchange file had.
// A text at 60 degrees mirrored about a vertical line is drawn reading upright at -60 degrees
// (turned clockwise on the screen, whose y runs down), where it stood mirrored: the same picture
// as the text written there at -60 in the first place, not one at 120 with its letters hanging.
TEST(SvgPicture, AMirroredTextIsDrawnUpright) {
  TJGdata jg;
  TJGdataTestAccess::ReadLines(
      jg, {u"pt 0 0", u"pt 100 100", u"cn0 4 5 0 0", u"ch 60 50 5 8.66025403784439 \"AB"});
  ASSERT_TRUE(jwwgaibu::Mirror(jg, 50, 0, 50, 1));
  const std::string mirrored = preview::DrawingToSvg(jg);
  const SvgDocument doc = ParseSvg(mirrored);
  ASSERT_TRUE(doc.ok) << doc.error;
  const auto texts = doc.Find("text");
  ASSERT_EQ(texts.size(), 1u) << mirrored;
  EXPECT_EQ(texts[0]->Attr("transform").rfind("rotate(60 ", 0), 0u) << mirrored;
  EXPECT_EQ(mirrored, Svg({"pt 100 0", "pt 0 100", "cn0 4 5 0 0",
                           "ch 38 53.4641016151378 5 -8.66025403784439 \"AB"}));
}

// A comment of four words is drawn as nothing: neither a line nor a wider view.
TEST(SvgPicture, CommentLinesAreNotDrawn) {
  std::vector<std::string> lines = kFrame;
  for (const char* comment : {"h#scale 2 0 0", "h#scale 1E300 5 5"}) lines.push_back(comment);
  EXPECT_EQ(Svg(lines), Svg(kFrame));
}

TEST(SvgPicture, SameDrawingSameBytes) {
  const std::vector<std::string> lines = {"lg1", "ly2", "lc3", "0 0 100 0", "ci 50 50 25",
                                          "ci 50 50 40 0 180 1 0", "pt 100 0 1 0 -3",
                                          "ch 0 -10 10 0 \"m726 で作図"};
  const std::string first = Svg(lines);
  EXPECT_EQ(Svg(lines), first);
  testing_support::TempDir dir;
  std::string utf8 = "\xEF\xBB\xBF", ansi;
  for (const std::string& l : lines) {
    utf8 += l + "\r\n";
    ansi += testing_support::Cp932(l) + "\r\n";
  }
  const String u16 = platform::U16(utf8.substr(3));
  std::string utf16le = "\xFF\xFE";
  for (char16_t c : u16) {
    utf16le += static_cast<char>(c & 0xFF);
    utf16le += static_cast<char>(c >> 8);
  }
  for (const std::string& bytes : {utf8, ansi, utf16le}) {
    testing_support::WriteBytes(dir.file("JWC_TEMP.TXT"), bytes);
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(dir.u16file("JWC_TEMP.TXT")));
    EXPECT_EQ(preview::DrawingToSvg(jg), first);
  }
}

}  // namespace
