// The SVG element of one stored entity, each kind with its own geometry: lines, circles, arcs
// (counter-clockwise from the start to the end angle, flattened and tilted), points and point
// marks, texts, dimensions, block insertions and solids.
#pragma once

#include <string>

#include "exchange/JwwGaibu.h"
#include "preview/ViewFrame.h"

namespace preview {

class EntityPainter {
 public:
  EntityPainter(const TJGdata& drawing, ViewFrame& frame) : jg_(drawing), frame_(frame) {}

  // Appends to `out` the element of the entity at order position `position` (through the
  // frame, which measures instead while it is measuring). Writes nothing for an order entry
  // that names no stored entity, for a shape that its values do not describe (a radius or
  // flatness of zero, a collapsed solid) and for values beyond what a picture can hold (not
  // finite, or beyond 1e100).
  void Paint(int position, std::string& out);

 private:
  const TJGdata& jg_;
  ViewFrame& frame_;
};

}  // namespace preview
