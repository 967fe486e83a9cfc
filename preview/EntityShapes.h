// What the picture makes of an entity's values, shared by the measuring of the view and by the
// painting, so that both leave out the same entities and agree on every size: which values
// describe a shape, the sweep of a solid, the box of a text, and the pixel sizes of what is drawn
// at screen size (points, point marks, block insertions).
#pragma once

#include <initializer_list>

#include "exchange/JwwGaibu.h"

namespace preview {

constexpr double kPointRadius = 2.0;     // pixels
constexpr double kMarkSize = 6.0;        // pixels per glyph unit at scale 1
constexpr double kBlockMarker = 5.0;     // pixels from the insertion point to a corner
constexpr double kBlockNameSize = 12.0;  // pixels
constexpr double kSolidLine = 3.0;       // pixels: the width of a two-point solid and of se

// The generous size of glyphs, in font sizes: no glyph of a common font is wider than its font
// size, rises more than kGlyphAscent above the base line, falls more than kGlyphDescent below it
// or reaches more than kGlyphOverhang before its start or past its end.
constexpr double kGlyphAscent = 1.2;
constexpr double kGlyphDescent = 0.3;
constexpr double kGlyphOverhang = 0.1;

// Whether every value is one that the picture can hold (Drawable).
bool AllDrawable(std::initializer_list<double> values);

// A radius is missing when it is at most 1e-10, negative radii included; a flatness when its
// magnitude is at most 1e-10.
bool RadiusMissing(double r);
bool FlatnessMissing(double he);

// Whether the entity describes a shape that the picture draws.
bool HasShape(const TJwwEntCircle& c);
bool HasShape(const TJwwEntArc& a);
bool HasShape(const TJwwEntSldC& s);
bool HasShape(const TJwwEntSldD& s);

// A sweep given as an angle of its own (the solids' da): 0 and whole turns are the whole
// ellipse, a negative one runs back from the start. Sets `from` to where it starts.
double OwnSweep(double start, double da, double& from);

// A text as drawn: the base point at the start of its base line, turned by `angle` degrees;
// `length` is the advance the picture forces on it (textLength) when positive, else the text
// runs at the font's own widths.
struct TextLayout {
  double angle = 0.0, length = 0.0, height = 0.0;
  // The text's box in drawing units, along its direction from `before` to `after` and across it
  // from `below` to `above` the base line: wide enough for any glyph of the font at this size.
  double before = 0.0, after = 0.0, below = 0.0, above = 0.0;
};
// False when the text holds values that the picture cannot hold.
bool LayOutText(const TJwwEntText& t, TextLayout& layout);

// The mark code that is drawn: codes outside -7..11 are drawn as -3, as the host writes them.
int DrawnMarkCode(int code);
// Pixels per glyph unit of a mark.
double MarkScale(const TJwwEntMark& m);
// The radius in pixels about its point that holds the whole mark, its stroke included.
double MarkReach(const TJwwEntMark& m);

// The block's name in pixels right of and above its insertion point's picture point: it starts
// at `nameLeft`, its base line lies `nameRise` pixels above the point, and `NameWidth` is wide
// enough for any glyph of its font size.
constexpr double kBlockNameLeft = kBlockMarker + 2.0;
constexpr double kBlockNameRise = kBlockMarker;
double BlockNameWidth(const TJwwEntBlk& b);

}  // namespace preview
