// The picture of a drawing: every stored entity of a drawing state as an SVG 1.1 document, so
// that people who draft and people who write transforms can look at a drawing instead of
// reading its exchange lines.
#pragma once

#include <string>

#include "exchange/JwwGaibu.h"

namespace preview {

// Renders every entity of the order list EntNo as a standalone SVG 1.1 document (UTF-8, white
// background). The drawing's y axis points up; the view is the extent of all entities with a
// margin of 5 % of its longer side, and that longer side is 800 pixels. The elements stand in
// one group per layer group (id "lgG") and, inside it, one per layer (id "lgG-lyL", G and L
// hexadecimal as in the exchange lines; class "layer-group" and "layer"), the groups in
// ascending order and the entities in each in their order-list order, so a viewer can hide
// layers. The same drawing always gives the same bytes. Entities that describe no shape or hold
// values that are not finite are left out; the drawing state is not changed.
std::string DrawingToSvg(const TJGdata& drawing);

}  // namespace preview
