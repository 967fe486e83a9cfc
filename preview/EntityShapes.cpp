// The shapes of entities as the picture draws them. Sizes of glyphs are estimated generously, so
// that the view holds every text whole.
#include "preview/EntityShapes.h"

#include <algorithm>
#include <cmath>

#include "common/MyFunc.h"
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

bool HasShape(const TJwwEntCircle& c) {
  return AllDrawable({c.cx, c.cy, c.cr}) && !RadiusMissing(c.cr);
}

bool HasShape(const TJwwEntArc& a) {
  return AllDrawable({a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}) && !RadiusMissing(a.cr) &&
         !FlatnessMissing(a.he);
}

bool HasShape(const TJwwEntSldC& s) {
  return AllDrawable({s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da}) && !RadiusMissing(s.cr) &&
         !FlatnessMissing(s.he);
}

bool HasShape(const TJwwEntSldD& s) {
  return AllDrawable({s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da, s.ri}) && !RadiusMissing(s.cr) &&
         !RadiusMissing(s.ri) && s.ri < s.cr - 1e-10 && !FlatnessMissing(s.he);
}

double OwnSweep(double start, double da, double& from) {
  from = start;
  double d = std::fmod(da, 360.0);
  if (d < 0) {
    from = start + d;
    d = -d;
  }
  return d <= 1e-10 ? 360.0 : d;
}

bool LayOutText(const TJwwEntText& t, TextLayout& layout) {
  if (!AllDrawable({t.x1, t.y1, t.x2, t.y2, t.mw, t.mh, t.md})) return false;
  // The advance: full-width characters take the character width, half-width ones half of it,
  // and the spacing stands between neighbours.
  int full = 0, half = 0;
  for (size_t i = 0; i < t.st.size(); ++i) {
    const char16_t c = t.st[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.st.size()) ++i;  // one character, full width
    if (IsHalfWidthChar(String(1, c))) {
      ++half;
    } else {
      ++full;
    }
  }
  const int n = full + half;
  layout.height = std::fabs(t.mh);
  layout.length = n == 0 ? 0.0 : std::fabs(t.mw) * (full + 0.5 * half) + t.md * (n - 1);
  layout.angle = (t.x2 == 0.0 && t.y2 == 0.0) ? 0.0 : std::atan2(t.y2, t.x2) / kRad;
  const double h = layout.height;
  const double run = layout.length > 0.0 ? layout.length : n * h;
  layout.before = -kGlyphOverhang * h;
  layout.after = run + kGlyphOverhang * h;
  layout.below = -kGlyphDescent * h;
  layout.above = kGlyphAscent * h;
  return true;
}

int DrawnMarkCode(int code) { return (code < -7 || code > 11) ? -3 : code; }

double MarkScale(const TJwwEntMark& m) {
  return kMarkSize * (std::fabs(m.bai) <= 1e-10 ? 1.0 : std::fabs(m.bai));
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

double BlockNameWidth(const TJwwEntBlk& b) {
  size_t characters = 0;
  for (size_t i = 0; i < b.nam.size(); ++i) {
    if (b.nam[i] >= 0xD800 && b.nam[i] <= 0xDBFF && i + 1 < b.nam.size()) ++i;
    ++characters;
  }
  return static_cast<double>(characters) * kBlockNameSize;
}

}  // namespace preview
