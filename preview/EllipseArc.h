// SVG path data of circular and elliptic arcs (jwwgaibu::Ellipse, whose points are
// jwwgaibu::PointOnEllipse's), in picture pixels.
#pragma once

#include <string>

#include "exchange/Geometry.h"
#include "preview/ViewFrame.h"

namespace preview {

// Appends path data from the point at `start` along `sweep` degrees (0 < sweep <= 360), as
// drawn: "M x y A ...". An arc of more than half a turn is written as two halves, so that its
// end points never meet (SVG draws nothing between equal end points); the whole ellipse too.
// `reverse` runs from start + sweep back to start, and `lineTo` begins with "L" instead of "M"
// (to go on from the path's last point).
void AppendArcPath(std::string& d, const ViewFrame& frame, const jwwgaibu::Ellipse& e,
                   double start, double sweep, bool reverse = false, bool lineTo = false);

}  // namespace preview
