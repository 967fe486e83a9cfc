// The picture of a drawing: every stored entity of a drawing state as an SVG 1.1 document, so
// that people who draft and people who write transforms can look at a drawing instead of
// reading its exchange lines.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "exchange/JwwGaibu.h"

namespace preview {

// Writes every entity of the order list EntNo, in that order (the order the host draws them
// in, later ones over earlier ones), as a standalone SVG 1.1 document (UTF-8, white background)
// to `out`, element by element as it is made: the document is never held whole. The drawing's
// y axis points up; the extent of all entities with a margin of 5 % of its longer side is 800
// pixels on that side, and the picture is widened where marks and block names (drawn at a fixed
// size in pixels) reach past it, so that each is shown whole with the margin beyond it; these
// are capped in size, so that the picture is never more than 4096 pixels either way.
//
// Each run of entities on one layer stands in a group of class "layer lgG-lyL" inside a group of
// class "layer-group lgG" (G and L hexadecimal as in the exchange lines), so a viewer can hide a
// layer group or a layer by its class. The groups carry the states of the exchange file as the
// classes "layer-group-state-N" and "layer-state-N" and the names as their <title>; the picture
// gives the states no look of their own. A dimension's line and text each stand in their own
// layer's group. Entities that describe no shape (a radius missing, a collapsed ring) are left
// out, as the host draws nothing for them; so are those whose values are not finite or lie
// beyond 1e300 either way, which no picture can hold: their number is returned. The drawing
// state is not changed. The same drawing always gives the same bytes, on every system and in
// every locale. A write that fails leaves `out` failed.
size_t WriteSvg(const TJGdata& drawing, std::ostream& out);

// The same document as one string.
std::string DrawingToSvg(const TJGdata& drawing);

}  // namespace preview
