// How an entity's attributes look in the picture: its colour code through the host's colour
// table, its line-type code as a dash pattern, and the glyph of each point-mark code.
#pragma once

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace preview {

// "#rrggbb" of a colour code by the host's table (ColCodeToRGB); a code without a colour of its
// own (0, 10, unknown codes) is black.
std::string CodeColour(const TJGdata& drawing, int code);

// The paint of a solid: its own RGB value when its colour code is 10 (the code of solids given by
// a value), else the colour of its code.
std::string SolidColour(const TJGdata& drawing, int code, int rgb);

// The stroke-dasharray of a line-type code in pixels, "" for a solid line. Codes 2 to 9 are the
// host's dashed, dotted and chain lines; 1 and every other code are drawn solid.
std::string DashArray(int lineType);

// The stroke in pixels of the line-width code `width` (the attribute lw): 1 up to code 1, then
// half a pixel more for each code, at most 8 (code 15 and above).
double StrokeWidth(int width);

// One piece of a point-mark glyph in glyph units (the mark spans about -1..1, y upward): a
// circle, or a run of points that is closed into a polygon or left open.
struct GlyphPart {
  bool circle = false;
  double cx = 0.0, cy = 0.0, r = 0.0;
  std::vector<double> xy;  // x0, y0, x1, y1, ...
  bool closed = false;
  bool knockout = false;  // stroked in the background's white, over a filled part
};

struct Glyph {
  std::vector<GlyphPart> parts;
  bool filled = false;  // circles and polygons are filled with the mark's colour
};

// The glyph of a mark code. Codes -1 to -7 are the seven kinds that the drafting command draws
// (cross, diagonal cross, circle, square, triangle, diamond, circle with cross); 1 to 7 are the
// same shapes filled (the cross of 7 cut out of its disk in white); 0 is a dot; 8 to 11 are the first four shapes inside a ring. Any other code
// is drawn as the host writes it, as code -3.
const Glyph& MarkGlyph(int code);

}  // namespace preview
