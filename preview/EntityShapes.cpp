// The shapes of entities as the picture draws them. Sizes of glyphs are estimated generously, so
// that the view holds every text whole.
#include "preview/EntityShapes.h"

#include <algorithm>
#include <cmath>

#include "common/MyFunc.h"
#include "exchange/Geometry.h"
#include "preview/EntityStyle.h"
#include "preview/ViewFrame.h"

namespace preview {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

}  // namespace

bool AllDrawable(std::initializer_list<double> values) {
  for (double v : values) {
    if (!Drawable(v)) return false;
  }
  return true;
}

bool RadiusMissing(double r) { return r <= 1e-10; }
bool FlatnessMissing(double he) { return std::fabs(he) <= 1e-10; }

bool Held(const TJwwEntCircle& c) { return AllDrawable({c.cx, c.cy, c.cr}); }

// The second axis of an ellipse is its radius times the flatness: both held, and the product too.
bool Held(const TJwwEntArc& a) {
  return AllDrawable({a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka, a.cr * a.he});
}

bool Held(const TJwwEntSldC& s) {
  return AllDrawable({s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.cr * s.he});
}

bool Held(const TJwwEntSldD& s) {
  return AllDrawable({s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.ri, s.cr * s.he});
}

bool HasShape(const TJwwEntCircle& c) { return Held(c) && !RadiusMissing(c.cr); }

bool HasShape(const TJwwEntArc& a) {
  return Held(a) && !RadiusMissing(a.cr) && !FlatnessMissing(a.he);
}

bool HasShape(const TJwwEntSldC& s) {
  return Held(s) && !RadiusMissing(s.cr) && !FlatnessMissing(s.he);
}

bool HasShape(const TJwwEntSldD& s) {
  return Held(s) && !RadiusMissing(s.cr) && !RadiusMissing(s.ri) && s.ri < s.cr - 1e-10 &&
         !FlatnessMissing(s.he);
}

bool LayOutText(const TJwwEntText& t, TextLayout& layout) {
  if (!AllDrawable({t.x1, t.y1, t.x2, t.y2, t.mw, t.mh, t.md})) return false;
  // Where each character starts along the base line when the width is forced: the box reaches
  // from the first start to past the last glyph, which may be wider than its advance.
  const double mw = std::fabs(t.mw);
  const jwwgaibu::TextCharacters characters = jwwgaibu::CharactersOfText(t);
  double firstStart = 0.0, lastStart = 0.0;
  for (double at : characters.start) {
    firstStart = std::min(firstStart, at);
    lastStart = std::max(lastStart, at);
  }
  layout.height = std::fabs(t.mh);
  layout.length = jwwgaibu::TextWidth(t);
  layout.angle = (t.x2 == 0.0 && t.y2 == 0.0) ? 0.0 : std::atan2(t.y2, t.x2) / kRad;
  const double h = layout.height;
  layout.placed = !characters.start.empty() && mw > 1e-10;
  layout.before = (layout.placed ? firstStart : 0.0) - kGlyphOverhang * h;
  const double glyphs = static_cast<double>(characters.start.size()) * h;
  layout.after =
      (layout.placed ? std::max(layout.length, lastStart + h) : glyphs) + kGlyphOverhang * h;
  layout.below = -kGlyphDescent * h;
  layout.above = kGlyphAscent * h;
  return AllDrawable({layout.before, layout.after, layout.above});
}

void TextStart(const TJwwEntText& t, double& x, double& y) {
  const jwwgaibu::TextBox box = jwwgaibu::BoxOfText(t);
  if (box.valid) {
    x = box.corner[0].x;
    y = box.corner[0].y;
    return;
  }
  // The library gives no box to values beyond 1e100, which the picture still holds: the same
  // rule from its parts.
  const double angle = (t.x2 == 0.0 && t.y2 == 0.0) ? 0.0 : std::atan2(t.y2, t.x2);
  const double back = jwwgaibu::TextWidth(t) * jwwgaibu::BasePointColumn(t.cc) / 2.0;
  const double down = std::fabs(t.mh) * jwwgaibu::BasePointRow(t.cc) / 2.0;
  x = t.x1 - back * std::cos(angle) + down * std::sin(angle);
  y = t.y1 - back * std::sin(angle) - down * std::cos(angle);
}

int DrawnMarkCode(int code) { return (code < -7 || code > 11) ? -3 : code; }

double MarkScale(const TJwwEntMark& m) {
  return std::min(kMarkSize * (std::fabs(m.bai) <= 1e-10 ? 1.0 : std::fabs(m.bai)),
                  kLargestMarkScale);
}

double MarkReach(const TJwwEntMark& m) {
  double reach = 0.0;
  for (const GlyphPart& part : MarkGlyph(DrawnMarkCode(m.cod)).parts) {
    if (part.circle) {
      reach = std::max(reach, std::hypot(part.cx, part.cy) + part.r);
      continue;
    }
    for (size_t i = 0; i + 1 < part.xy.size(); i += 2) {
      reach = std::max(reach, std::hypot(part.xy[i], part.xy[i + 1]));
    }
  }
  return reach * MarkScale(m) + 0.5;  // half the stroke
}

String BlockNameShown(const TJwwEntBlk& b, bool& cut) {
  size_t characters = 0, end = b.nam.size();
  ForEachCharacter(b.nam, [&](size_t begin, size_t, bool) {
    if (++characters == kLongestBlockName && end == b.nam.size()) end = begin;
  });
  cut = characters > kLongestBlockName;
  return cut ? b.nam.substr(0, end) + u"\u2026" : b.nam;
}

double BlockNameWidth(const TJwwEntBlk& b) {
  bool cut = false;
  double width = 0.0;
  ForEachCharacter(BlockNameShown(b, cut), [&](size_t, size_t, bool half) {
    width += (half ? kNameHalfAdvance : kNameFullAdvance) * kBlockNameSize;
  });
  return width + kGlyphOverhang * kBlockNameSize;
}

}  // namespace preview
