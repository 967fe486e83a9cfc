// Elliptic arcs: their extent and their SVG path data.
#include "preview/EllipseArc.h"

#include <cmath>

#include "preview/SvgFormat.h"

namespace preview {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

void Point(std::string& d, char command, PixelPoint p) {
  d += command;
  AppendNumber(d, p.x);
  d += ' ';
  AppendNumber(d, p.y);
}

// Whether the angle `t` lies on the sweep from `start` along `sweep` degrees.
bool OnSweep(double t, double start, double sweep) {
  double d = std::fmod(t - start, 360.0);
  if (d < 0) d += 360.0;
  return d <= sweep;
}

}  // namespace

void EllipsePoint(const Ellipse& e, double t, double& x, double& y) {
  const double u = e.r * std::cos(t * kRad);
  const double v = e.r * e.flat * std::sin(t * kRad);
  const double c = std::cos(e.tilt * kRad), s = std::sin(e.tilt * kRad);
  x = e.cx + u * c - v * s;
  y = e.cy + u * s + v * c;
}

double SweepBetween(double start, double end) {
  double d = std::fmod(end - start, 360.0);
  if (d < 0) d += 360.0;
  if (d <= 1e-10 || d >= 360.0 - 1e-10) return 360.0;
  return d;
}

void IncludeArc(ViewFrame& frame, const Ellipse& e, double start, double sweep) {
  auto include = [&](double t) {
    double x = 0, y = 0;
    EllipsePoint(e, t, x, y);
    frame.Include(x, y);
  };
  include(start);
  include(start + sweep);
  // x(t) turns where r (-sin t cos k - h cos t sin k) = 0, y(t) where
  // r (-sin t sin k + h cos t cos k) = 0; each again half a turn later.
  const double c = std::cos(e.tilt * kRad), s = std::sin(e.tilt * kRad);
  const double turns[2] = {std::atan2(-e.flat * s, c) / kRad, std::atan2(e.flat * c, s) / kRad};
  for (double t : turns) {
    for (double u : {t, t + 180.0}) {
      if (OnSweep(u, start, sweep)) include(u);
    }
  }
}

void AppendArcPath(std::string& d, const ViewFrame& frame, const Ellipse& e, double start,
                   double sweep, bool reverse, bool lineTo) {
  auto at = [&](double t) {
    double x = 0, y = 0;
    EllipsePoint(e, t, x, y);
    return frame.Map(x, y);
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
