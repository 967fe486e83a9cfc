// Which records a drawing's extent and its picture can hold, and which describe a shape.
#include <cmath>
#include <initializer_list>

#include "exchange/Geometry.h"

namespace jwwgaibu {
namespace {

bool AllDrawable(std::initializer_list<double> values) {
  for (double v : values) {
    if (!Drawable(v)) return false;
  }
  return true;
}

bool RadiusMissing(double r) { return r <= 1e-10; }
bool FlatnessMissing(double he) { return std::fabs(he) <= 1e-10; }

}  // namespace

bool Drawable(double v) { return std::isfinite(v) && std::fabs(v) <= kLargestDrawable; }

bool Drawable(const TJwwEntLine& r) { return AllDrawable({r.x1, r.y1, r.x2, r.y2}); }
bool Drawable(const TJwwEntCircle& r) { return AllDrawable({r.cx, r.cy, r.cr}); }

// The second axis of an ellipse is its radius times the flatness: both drawable, and the
// product too. A ring's inner axis is shorter than its outer one whenever it has a shape.
bool Drawable(const TJwwEntArc& r) {
  return AllDrawable({r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka, r.cr * r.he});
}
bool Drawable(const TJwwEntSldC& r) {
  return AllDrawable({r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.cr * r.he});
}
bool Drawable(const TJwwEntSldD& r) {
  return AllDrawable({r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da, r.ri, r.cr * r.he});
}

bool Drawable(const TJwwEntText& r) {
  return AllDrawable({r.x1, r.y1, r.x2, r.y2, r.mw, r.mh, r.md}) && Drawable(TextWidth(r));
}

bool Drawable(const TJwwEntPnt& r) { return AllDrawable({r.px, r.py}); }
bool Drawable(const TJwwEntMark& r) { return AllDrawable({r.px, r.py, r.bai, r.ang}); }
bool Drawable(const TJwwEntDim& r) { return Drawable(r.lin) && Drawable(r.txt); }
bool Drawable(const TJwwEntBlk& r) { return AllDrawable({r.px, r.py}); }
bool Drawable(const TJwwEntSld2& r) { return AllDrawable({r.x1, r.y1, r.x2, r.y2}); }
bool Drawable(const TJwwEntSld3& r) { return AllDrawable({r.x1, r.y1, r.x2, r.y2, r.x3, r.y3}); }
bool Drawable(const TJwwEntSld4& r) {
  return AllDrawable({r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4});
}

bool HasShape(const TJwwEntCircle& c) { return Drawable(c) && !RadiusMissing(c.cr); }

bool HasShape(const TJwwEntArc& a) {
  return Drawable(a) && !RadiusMissing(a.cr) && !FlatnessMissing(a.he);
}

bool HasShape(const TJwwEntSldC& s) {
  return Drawable(s) && !RadiusMissing(s.cr) && !FlatnessMissing(s.he);
}

bool HasShape(const TJwwEntSldD& s) {
  return Drawable(s) && !RadiusMissing(s.cr) && !RadiusMissing(s.ri) && s.ri < s.cr - 1e-10 &&
         !FlatnessMissing(s.he);
}

}  // namespace jwwgaibu
