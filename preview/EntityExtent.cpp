// The extent of each entity kind, from the same shape rules as its painting (EntityShapes).
#include "preview/EntityExtent.h"

#include <algorithm>
#include <cmath>

#include "exchange/Geometry.h"
#include "preview/EntityShapes.h"

namespace preview {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

void Include(ViewFrame& frame, const jwwgaibu::Box& box) {
  if (box.empty()) return;
  frame.Include(box.x1, box.y1);
  frame.Include(box.x2, box.y2);
}

}  // namespace

bool ExtentVisitor::Points(std::initializer_list<double> xy) {
  if (!Counted(AllDrawable(xy))) return false;
  for (auto it = xy.begin(); it != xy.end(); it += 2) frame_.Include(it[0], it[1]);
  return true;
}

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntLine& l) {
  Points({l.x1, l.y1, l.x2, l.y2});
}

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntCircle& c) {
  if (!Counted(Held(c)) || !HasShape(c)) return;
  frame_.Include(c.cx - c.cr, c.cy - c.cr);
  frame_.Include(c.cx + c.cr, c.cy + c.cr);
}

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntArc& a) {
  if (!Counted(Held(a)) || !HasShape(a)) return;
  Include(frame_,
          jwwgaibu::ArcExtent(jwwgaibu::EllipseOf(a), a.sa, jwwgaibu::ArcSweep(a.sa, a.ea)));
}

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntText& t) {
  TextLayout box;
  if (!Counted(LayOutText(t, box))) return;
  double x = 0.0, y = 0.0;
  TextStart(t, x, y);
  const double c = std::cos(box.angle * kRad), s = std::sin(box.angle * kRad);
  for (double along : {box.before, box.after}) {
    for (double across : {box.below, box.above}) {
      frame_.Include(x + along * c - across * s, y + along * s + across * c);
    }
  }
}

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntPnt& p) { Points({p.px, p.py}); }

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntMark& m) {
  if (Counted(AllDrawable({m.px, m.py, m.bai, m.ang}))) frame_.Include(m.px, m.py);
}

// A dimension counts once, whichever of its parts is left out; its text goes with its line.
void ExtentVisitor::operator()(TJwwEntKind kind, const TJwwEntDim& d) {
  const TJwwEntLine& l = d.lin;
  if (!Points({l.x1, l.y1, l.x2, l.y2})) return;
  (*this)(kind, d.txt);
}

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntBlk& b) { Points({b.px, b.py}); }

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntSld2& s) {
  Points({s.x1, s.y1, s.x2, s.y2});
}

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntSld3& s) {
  Points({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3});
}

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntSld4& s) {
  Points({s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4});
}

void ExtentVisitor::operator()(TJwwEntKind kind, const TJwwEntSldC& s) {
  if (!Counted(Held(s)) || !HasShape(s)) return;
  const jwwgaibu::SolidSweep sweep = jwwgaibu::SweepOf(s.sa, s.da);
  Include(frame_, jwwgaibu::ArcExtent(jwwgaibu::EllipseOf(s), sweep.start, sweep.sweep));
  if (kind == TJwwEntKind::SolidC && !sweep.whole) frame_.Include(s.cx, s.cy);
}

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntSldD& s) {
  if (!Counted(Held(s)) || !HasShape(s)) return;
  const jwwgaibu::SolidSweep sweep = jwwgaibu::SweepOf(s.sa, s.da);
  Include(frame_, jwwgaibu::ArcExtent(jwwgaibu::EllipseOf(s), sweep.start, sweep.sweep));
  Include(frame_, jwwgaibu::ArcExtent(jwwgaibu::InnerEllipseOf(s), sweep.start, sweep.sweep));
}

void PixelReachVisitor::operator()(TJwwEntKind, const TJwwEntPnt& p) {
  if (!AllDrawable({p.px, p.py})) return;
  // A point's dot is held as the strokes of lines are, within the margin.
  frame_.Hold(p.px, p.py, -kPointRadius, kPointRadius, -kPointRadius, kPointRadius, false);
}

void PixelReachVisitor::operator()(TJwwEntKind, const TJwwEntMark& m) {
  if (!AllDrawable({m.px, m.py, m.bai, m.ang})) return;
  const double r = MarkReach(m);
  frame_.Hold(m.px, m.py, -r, r, -r, r, true);
}

void PixelReachVisitor::operator()(TJwwEntKind, const TJwwEntBlk& b) {
  if (!AllDrawable({b.px, b.py})) return;
  const double m = kBlockMarker + 0.5;
  const double width = BlockNameWidth(b);
  const double right = kBlockNameLeft + width;
  const double up = -(kBlockNameRise + kGlyphAscent * kBlockNameSize);
  frame_.Hold(b.px, b.py, -m, std::max(m, right), std::min(-m, up), m, true);
}

}  // namespace preview
