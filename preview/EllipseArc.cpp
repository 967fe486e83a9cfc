// The SVG path data of elliptic arcs.
#include "preview/EllipseArc.h"

#include <cmath>

#include "preview/SvgFormat.h"

namespace preview {
namespace {

void Point(std::string& d, char command, PixelPoint p) {
  d += command;
  AppendNumber(d, p.x);
  d += ' ';
  AppendNumber(d, p.y);
}

}  // namespace

void AppendArcPath(std::string& d, const ViewFrame& frame, const jwwgaibu::Ellipse& e,
                   double start, double sweep, bool reverse, bool lineTo) {
  auto at = [&](double t) {
    const jwwgaibu::Point p = jwwgaibu::PointOnEllipse(e, t);
    return frame.Map(p.x, p.y);
  };
  // In the picture y runs downward, so the drawing's counter-clockwise is SVG's negative
  // direction (sweep flag 0), the tilt turns the other way, and a negative flatness mirrors the
  // ellipse and with it the direction.
  const double sign = reverse ? -1.0 : 1.0;
  const bool ccw = (e.flat > 0) != reverse;
  const double from = reverse ? start + sweep : start;
  std::string arc = " A";
  AppendNumber(arc, frame.Length(std::fabs(e.r)));
  arc += ' ';
  AppendNumber(arc, frame.Length(std::fabs(e.r * e.flat)));
  arc += ' ';
  AppendNumber(arc, -e.tilt);
  arc += ccw ? " 0 0 " : " 0 1 ";
  Point(d, lineTo ? 'L' : 'M', at(from));
  const int pieces = sweep > 180.0 ? 2 : 1;
  for (int k = 1; k <= pieces; ++k) {
    d += arc;
    const PixelPoint p = at(k == pieces ? from + sign * sweep : from + sign * sweep / 2);
    AppendNumber(d, p.x);
    d += ' ';
    AppendNumber(d, p.y);
  }
}

}  // namespace preview
