// Colours, dash patterns and point-mark glyphs of the picture.
#include "preview/EntityStyle.h"

#include <array>

#include "preview/SvgFormat.h"

// The one way in to the host's colour table, which the drawing state keeps to itself.
struct TJGdataPreviewAccess {
  static int ColourOfCode(const TJGdata& drawing, int code) {
    // ColCodeToRGB reads a fixed table and changes nothing; it is simply not declared const.
    return const_cast<TJGdata&>(drawing).ColCodeToRGB(code);
  }
};

namespace preview {
namespace {

GlyphPart Open(std::vector<double> xy) {
  GlyphPart p;
  p.xy = std::move(xy);
  return p;
}

GlyphPart Closed(std::vector<double> xy) {
  GlyphPart p = Open(std::move(xy));
  p.closed = true;
  return p;
}

GlyphPart Circle(double r) {
  GlyphPart p;
  p.circle = true;
  p.r = r;
  return p;
}

// The seven shapes of the mark kinds 1 to 7, outlined.
std::vector<GlyphPart> Shape(int kind) {
  switch (kind) {
    case 1: return {Open({-1, 0, 1, 0}), Open({0, -1, 0, 1})};
    case 2: return {Open({-0.8, -0.8, 0.8, 0.8}), Open({-0.8, 0.8, 0.8, -0.8})};
    case 3: return {Circle(1.0)};
    case 4: return {Closed({-0.8, -0.8, 0.8, -0.8, 0.8, 0.8, -0.8, 0.8})};
    case 5: return {Closed({0, 1, -0.866, -0.5, 0.866, -0.5})};
    case 6: return {Closed({0, 1, 1, 0, 0, -1, -1, 0})};
    default: return {Circle(1.0), Open({-1, 0, 1, 0}), Open({0, -1, 0, 1})};
  }
}

Glyph MakeGlyph(int code) {
  Glyph g;
  if (code == 0) {
    g.parts = {Circle(0.35)};
    g.filled = true;
  } else if (code < 0) {
    g.parts = Shape(-code);
  } else if (code <= 7) {
    g.parts = Shape(code);
    g.filled = true;
    // Crosses have nothing to fill: a dot in the middle, larger than the dot of code 0, tells
    // them from the outlined kinds.
    if (code <= 2) g.parts.push_back(Circle(0.5));
    // The cross of the circle with a cross would vanish in its filled disk.
    if (code == 7) {
      for (size_t i = 1; i < g.parts.size(); ++i) g.parts[i].knockout = true;
    }
  } else {
    g.parts = Shape(code - 7);
    g.parts.push_back(Circle(1.4));
  }
  return g;
}

}  // namespace

std::string CodeColour(const TJGdata& drawing, int code) {
  return RgbColour(TJGdataPreviewAccess::ColourOfCode(drawing, code));
}

std::string SolidColour(const TJGdata& drawing, int code, int rgb) {
  return code == 10 ? RgbColour(rgb) : CodeColour(drawing, code);
}

std::string DashArray(int lineType) {
  switch (lineType) {
    case 2: return "8 4";               // dashed
    case 3: return "16 4";              // long dashes
    case 4: return "2 3";               // dotted
    case 5: return "16 3 2 3";          // chain
    case 6: return "24 3 2 3";          // long chain
    case 7: return "16 3 2 3 2 3";      // double-dotted chain
    case 8: return "24 3 2 3 2 3";      // long double-dotted chain
    case 9: return "1 2";               // fine dots
    default: return "";
  }
}

double StrokeWidth(int width) {
  if (width <= 1) return 1.0;
  return width >= 15 ? 8.0 : 1.0 + 0.5 * (width - 1);
}

const Glyph& MarkGlyph(int code) {
  static const std::array<Glyph, 19> kGlyphs = [] {
    std::array<Glyph, 19> glyphs;
    for (int c = -7; c <= 11; ++c) glyphs[static_cast<size_t>(c + 7)] = MakeGlyph(c);
    return glyphs;
  }();
  if (code < -7 || code > 11) code = -3;
  return kGlyphs[static_cast<size_t>(code + 7)];
}

}  // namespace preview
