// Points, extents and SVG path data of circular and elliptic arcs. An arc is given as the host
// gives it: centre, radius, flatness (the ratio of the second axis to the radius; 1 for a
// circle), tilt of the first axis and angles in degrees, counter-clockwise in the drawing (y
// upward). The angles are parametric: the point at angle t is the centre plus
// (r cos t, r h sin t) turned by the tilt, which is the point at angle t itself when the flatness
// is 1.
#pragma once

#include <string>

#include "preview/ViewFrame.h"

namespace preview {

struct Ellipse {
  double cx = 0.0, cy = 0.0, r = 0.0, flat = 1.0, tilt = 0.0;
};

// The drawing point at parametric angle `t` (degrees).
void EllipsePoint(const Ellipse& e, double t, double& x, double& y);

// The counter-clockwise sweep from `start` to `end` in degrees, in (0, 360]: equal angles
// (modulo 360) are the whole ellipse.
double SweepBetween(double start, double end);

// Adds to the frame's extent the arc from `start` along `sweep` degrees: its end points and the
// points where it turns in x or in y.
void IncludeArc(ViewFrame& frame, const Ellipse& e, double start, double sweep);

// Appends path data from the point at `start` along `sweep` degrees (0 < sweep <= 360), as
// drawn: "M x y A ...". An arc of more than half a turn is written as two halves, so that its
// end points never meet (SVG draws nothing between equal end points); the whole ellipse too.
// `reverse` runs from start + sweep back to start, and `lineTo` begins with "L" instead of "M"
// (to go on from the path's last point).
void AppendArcPath(std::string& d, const ViewFrame& frame, const Ellipse& e, double start,
                   double sweep, bool reverse = false, bool lineTo = false);

}  // namespace preview
