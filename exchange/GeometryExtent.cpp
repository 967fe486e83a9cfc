// Extents of records and of a drawing: exact for curves, texts by their box, missing shapes
// left out.
#include "exchange/EntWalk.h"
#include "exchange/Geometry.h"

namespace jwwgaibu {
namespace {

// The box of the points of a drawable record.
Box Points(bool drawable, std::initializer_list<double> xy) {
  Box box;
  if (!drawable) return box;
  for (auto it = xy.begin(); it != xy.end(); it += 2) box.Include(it[0], it[1]);
  return box;
}

}  // namespace

Box Extent(const TJwwEntLine& r) { return Points(Drawable(r), {r.x1, r.y1, r.x2, r.y2}); }

Box Extent(const TJwwEntCircle& r) {
  if (!HasShape(r)) return {};
  return {r.cx - r.cr, r.cy - r.cr, r.cx + r.cr, r.cy + r.cr};
}

Box Extent(const TJwwEntArc& r) {
  if (!HasShape(r)) return {};
  return ArcExtent(EllipseOf(r), r.sa, ArcSweep(r.sa, r.ea));
}

Box Extent(const TJwwEntText& r) {
  const TextBox b = BoxOfText(r);
  if (!b.valid) return {};
  Box box;
  for (const Point& p : b.corner) box.Include(p.x, p.y);
  return box;
}

Box Extent(const TJwwEntPnt& r) { return Points(Drawable(r), {r.px, r.py}); }

Box Extent(const TJwwEntMark& r) { return Points(Drawable(r), {r.px, r.py}); }

// The line of a dimension stands without its text when only the text is not drawable.
Box Extent(const TJwwEntDim& r) {
  Box box = Extent(r.lin);
  if (box.empty()) return box;
  box.Include(Extent(r.txt));
  return box;
}

Box Extent(const TJwwEntBlk& r) { return Points(Drawable(r), {r.px, r.py}); }

Box Extent(const TJwwEntSld2& r) { return Points(Drawable(r), {r.x1, r.y1, r.x2, r.y2}); }

Box Extent(const TJwwEntSld3& r) {
  return Points(Drawable(r), {r.x1, r.y1, r.x2, r.y2, r.x3, r.y3});
}

Box Extent(const TJwwEntSld4& r) {
  return Points(Drawable(r), {r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4});
}

Box Extent(const TJwwEntSldC& r, TJwwEntKind kind) {
  if (!HasShape(r)) return {};
  const SolidSweep s = SweepOf(r.sa, r.da);
  Box box = ArcExtent(EllipseOf(r), s.start, s.sweep);
  if (kind != TJwwEntKind::SolidE && !s.whole) box.Include(r.cx, r.cy);
  return box;
}

Box Extent(const TJwwEntSldD& r) {
  if (!HasShape(r)) return {};
  const SolidSweep s = SweepOf(r.sa, r.da);
  Box box = ArcExtent(EllipseOf(r), s.start, s.sweep);
  box.Include(ArcExtent(InnerEllipseOf(r), s.start, s.sweep));
  return box;
}

Box Extent(const TJGdata& jg) {
  Box box;
  ForEachEntity(jg, [&](TJwwEntKind kind, const auto& r) { box.Include(ExtentOf(kind, r)); });
  return box;
}

}  // namespace jwwgaibu
