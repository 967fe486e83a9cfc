// Elliptic arcs as SVG path data.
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

std::string ArcPath(ViewFrame& frame, const Ellipse& e, double start, double sweep, bool reverse,
                    bool lineTo) {
  auto at = [&](double t) {
    double x = 0, y = 0;
    EllipsePoint(e, t, x, y);
    return frame.Map(x, y);
  };
  std::string d;
  if (frame.Measuring()) {
    constexpr int kSamples = 72;
    for (int i = 0; i <= kSamples; ++i) at(start + sweep * i / kSamples);
    return d;
  }
  // In the picture y runs downward, so the drawing's counter-clockwise is SVG's negative
  // direction (sweep flag 0), the tilt turns the other way, and a negative flatness mirrors the
  // ellipse and with it the direction.
  const double sign = reverse ? -1.0 : 1.0;
  const bool ccw = (e.flat > 0) != reverse;
  const double from = reverse ? start + sweep : start;
  std::string radii;
  AppendNumber(radii, std::fabs(e.r) * frame.Scale());
  radii += ' ';
  AppendNumber(radii, std::fabs(e.r * e.flat) * frame.Scale());
  radii += ' ';
  AppendNumber(radii, -e.tilt);
  const std::string flags = std::string(" ") + (ccw ? "0" : "1") + " ";
  Point(d, lineTo ? 'L' : 'M', at(from));
  if (sweep >= 360.0) {
    for (double half : {180.0, 360.0}) {
      d += " A" + radii + " 0" + flags;
      const PixelPoint p = at(from + sign * half);
      AppendNumber(d, p.x);
      d += ' ';
      AppendNumber(d, p.y);
    }
  } else {
    d += " A" + radii + (sweep > 180.0 ? " 1" : " 0") + flags;
    const PixelPoint p = at(from + sign * sweep);
    AppendNumber(d, p.x);
    d += ' ';
    AppendNumber(d, p.y);
  }
  return d;
}

}  // namespace preview
