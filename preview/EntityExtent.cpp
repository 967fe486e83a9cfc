// The extent of the picture: the library's extents of records, the glyphs of texts, and what is
// drawn at screen size.
#include "preview/EntityExtent.h"

#include <algorithm>
#include <cmath>

#include "exchange/Geometry.h"
#include "preview/EntityShapes.h"

namespace preview {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

}  // namespace

void ExtentVisitor::Include(const jwwgaibu::Box& box) {
  if (box.empty()) return;
  frame_.Include(box.x1, box.y1);
  frame_.Include(box.x2, box.y2);
}

void ExtentVisitor::operator()(TJwwEntKind, const TJwwEntText& t) {
  TextLayout box;
  if (!Counted(LayOutText(t, box))) return;
  const double c = std::cos(box.angle * kRad), s = std::sin(box.angle * kRad);
  for (double along : {box.before, box.after}) {
    for (double across : {box.below, box.above}) {
      frame_.Include(box.start.x + along * c - across * s, box.start.y + along * s + across * c);
    }
  }
}

// A dimension counts once, whichever of its parts is left out; its text goes with its line.
void ExtentVisitor::operator()(TJwwEntKind kind, const TJwwEntDim& d) {
  if (!Counted(jwwgaibu::Drawable(d.lin))) return;
  Include(jwwgaibu::Extent(d.lin));
  (*this)(kind, d.txt);
}

void PixelReachVisitor::operator()(TJwwEntKind, const TJwwEntPnt& p) {
  if (!jwwgaibu::Drawable(p)) return;
  // A point's dot is held as the strokes of lines are, within the margin.
  frame_.Hold(p.px, p.py, -kPointRadius, kPointRadius, -kPointRadius, kPointRadius, false);
}

void PixelReachVisitor::operator()(TJwwEntKind, const TJwwEntMark& m) {
  if (!jwwgaibu::Drawable(m)) return;
  const double r = MarkReach(m);
  frame_.Hold(m.px, m.py, -r, r, -r, r, true);
}

void PixelReachVisitor::operator()(TJwwEntKind, const TJwwEntBlk& b) {
  if (!jwwgaibu::Drawable(b)) return;
  const double m = kBlockMarker + 0.5;
  const double width = BlockNameWidth(b);
  const double right = kBlockNameLeft + width;
  const double up = -(kBlockNameRise + kGlyphAscent * kBlockNameSize);
  frame_.Hold(b.px, b.py, -m, std::max(m, right), std::min(-m, up), m, true);
}

}  // namespace preview
