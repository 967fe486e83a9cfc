// What the picture makes of an entity's values, shared by the measuring of the view and by the
// painting, so that both agree on every size: the glyphs of a text about its box, and the pixel
// sizes of what is drawn at screen size (points, point marks, block insertions). Which records
// are drawn, and where, is the library's (exchange/Geometry.h).
#pragma once


#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"

namespace preview {

constexpr double kPointRadius = 2.0;     // pixels
constexpr double kMarkSize = 6.0;        // pixels per glyph unit at scale 1
constexpr double kBlockMarker = 5.0;     // pixels from the insertion point to a corner
constexpr double kBlockNameSize = 12.0;  // pixels
constexpr double kSolidLine = 3.0;       // pixels: the width of a two-point solid and of se
// The largest pixels per glyph unit of a mark, whatever its scale: the widest glyph (a ring of
// 1.4 units) then reaches 280 pixels from its point.
constexpr double kLargestMarkScale = 200.0;
// A block's name is painted up to this many characters; a longer one ends in an ellipsis and
// stands whole in the block's title.
constexpr size_t kLongestBlockName = 120;
// The advance of a block name's characters, in its font sizes: the name is set in a monospaced
// font, whose half-width characters advance 0.6 of its size, and full-width ones 1.
constexpr double kNameHalfAdvance = 0.6;
constexpr double kNameFullAdvance = 1.0;

// The generous size of glyphs, in font sizes: no glyph of a common font is wider than its font
// size, rises more than kGlyphAscent above the base line, falls more than kGlyphDescent below it
// or reaches more than kGlyphOverhang before its start or past its end.
constexpr double kGlyphAscent = 1.2;
constexpr double kGlyphDescent = 0.3;
constexpr double kGlyphOverhang = 0.1;

// A text as drawn: its base line starts at `start`, the lower left corner of its box
// (jwwgaibu::BoxOfText, where the base-point code puts the box about the start point), and runs
// `angle` degrees. When `placed`, each character stands at its own place along the base line (full-width ones
// advance the character width, half-width ones half of it, and the spacing stands between
// neighbours, so that the text runs `length` from the first place to the end of the last
// advance); a text without a character width runs at the font's own widths.
struct TextLayout {
  bool placed = false;
  jwwgaibu::Point start;
  double angle = 0.0, length = 0.0, height = 0.0;
  // The text's box in drawing units, along its direction from `before` to `after` and across it
  // from `below` to `above` the base line: wide enough for any glyph of the font at this size.
  double before = 0.0, after = 0.0, below = 0.0, above = 0.0;
};
// False when the text is not drawable (jwwgaibu::Drawable) or its glyphs would reach beyond what
// a picture holds.
bool LayOutText(const TJwwEntText& t, TextLayout& layout);

// The mark code that is drawn: codes outside -7..11 are drawn as -3, as the host writes them.
int DrawnMarkCode(int code);
// Pixels per glyph unit of a mark: its scale's magnitude (a negative scale draws as large as
// the positive one) times kMarkSize, at most kLargestMarkScale.
double MarkScale(const TJwwEntMark& m);
// The radius in pixels about its point that holds the whole mark, its stroke included.
double MarkReach(const TJwwEntMark& m);

// The block's name in pixels right of and above its insertion point's picture point: it starts
// at `nameLeft`, its base line lies `nameRise` pixels above the point, and `NameWidth` is the
// advance of the characters painted (BlockNameShown) and a little more for the last glyph.
constexpr double kBlockNameLeft = kBlockMarker + 2.0;
constexpr double kBlockNameRise = kBlockMarker;
double BlockNameWidth(const TJwwEntBlk& b);
// The name as painted: whole up to kLongestBlockName characters, else its first characters and
// an ellipsis (sets `cut`).
String BlockNameShown(const TJwwEntBlk& b, bool& cut);

}  // namespace preview
