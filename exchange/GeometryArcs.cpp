// Points on elliptic arcs, their sweeps and their exact extents.
#include <cmath>

#include "exchange/Geometry.h"

namespace jwwgaibu {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// Whether the angle `t` lies on the sweep from `start` along `sweep` degrees.
bool OnSweep(double t, double start, double sweep) {
  double d = std::fmod(t - start, 360.0);
  if (d < 0) d += 360.0;
  return d <= sweep;
}

}  // namespace

Ellipse EllipseOf(const TJwwEntArc& a) { return {a.cx, a.cy, a.cr, a.he, a.ka}; }
Ellipse EllipseOf(const TJwwEntSldC& s) { return {s.cx, s.cy, s.cr, s.he, s.ka}; }
Ellipse EllipseOf(const TJwwEntSldD& s) { return {s.cx, s.cy, s.cr, s.he, s.ka}; }
Ellipse InnerEllipseOf(const TJwwEntSldD& s) { return {s.cx, s.cy, s.ri, s.he, s.ka}; }

Point PointOnEllipse(const Ellipse& e, double t) {
  const double u = e.r * std::cos(t * kRad);
  const double v = e.r * e.flat * std::sin(t * kRad);
  const double c = std::cos(e.tilt * kRad), s = std::sin(e.tilt * kRad);
  return {e.cx + u * c - v * s, e.cy + u * s + v * c};
}

Point ArcStart(const TJwwEntArc& a) { return PointOnEllipse(EllipseOf(a), a.sa); }
Point ArcEnd(const TJwwEntArc& a) { return PointOnEllipse(EllipseOf(a), a.ea); }
Point ArcPointAt(const TJwwEntArc& a, double t) { return PointOnEllipse(EllipseOf(a), t); }

double ArcSweep(double sa, double ea) {
  double d = std::fmod(ea - sa, 360.0);
  if (d < 0) d += 360.0;
  if (d <= 1e-10 || d >= 360.0 - 1e-10) return 360.0;
  return d;
}

SolidSweep SweepOf(double sa, double da) {
  if (!(std::fabs(da) > 1e-10) || std::fabs(da) >= 360.0 - 1e-10) return {sa, 360.0, true};
  if (da < 0) return {sa + da, -da, false};
  return {sa, da, false};
}

Box ArcExtent(const Ellipse& e, double start, double sweep) {
  Box box;
  auto include = [&](double t) {
    const Point p = PointOnEllipse(e, t);
    box.Include(p.x, p.y);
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
  return box;
}

}  // namespace jwwgaibu
