// The shapes of entities as the picture draws them. Sizes of glyphs are estimated generously, so
// that the view holds every text whole.
#include "preview/EntityShapes.h"

#include <algorithm>
#include <cmath>

#include "common/MyFunc.h"
#include "exchange/Geometry.h"
#include "preview/EntityStyle.h"
#include "preview/ViewFrame.h"

namespace preview {
bool LayOutText(const TJwwEntText& t, TextLayout& layout) {
  const jwwgaibu::TextBox box = jwwgaibu::BoxOfText(t);
  if (!box.valid) return false;
  // Where each character starts along the base line when the width is forced: the box reaches
  // from the first start to past the last glyph, which may be wider than its advance.
  const double mw = std::fabs(t.mw);
  const jwwgaibu::TextCharacters characters = jwwgaibu::CharactersOfText(t);
  double firstStart = 0.0, lastStart = 0.0;
  for (double at : characters.start) {
    firstStart = std::min(firstStart, at);
    lastStart = std::max(lastStart, at);
  }
  layout.start = box.corner[0];
  layout.height = box.height;
  layout.length = box.width;
  layout.angle = box.angle;
  const double h = layout.height;
  layout.placed = !characters.start.empty() && mw > 1e-10;
  layout.before = (layout.placed ? firstStart : 0.0) - kGlyphOverhang * h;
  const double glyphs = static_cast<double>(characters.start.size()) * h;
  layout.after =
      (layout.placed ? std::max(layout.length, lastStart + h) : glyphs) + kGlyphOverhang * h;
  layout.below = -kGlyphDescent * h;
  layout.above = kGlyphAscent * h;
  return jwwgaibu::Drawable(layout.before) && jwwgaibu::Drawable(layout.after) &&
         jwwgaibu::Drawable(layout.above);
}

int DrawnMarkCode(int code) { return (code < -7 || code > 11) ? -3 : code; }

double MarkScale(const TJwwEntMark& m) {
  return std::min(kMarkSize * (std::fabs(m.bai) <= 1e-10 ? 1.0 : std::fabs(m.bai)),
                  kLargestMarkScale);
}

double MarkReach(const TJwwEntMark& m) {
  double reach = 0.0;
  for (const GlyphPart& part : MarkGlyph(DrawnMarkCode(m.cod)).parts) {
    if (part.circle) {
      reach = std::max(reach, std::hypot(part.cx, part.cy) + part.r);
      continue;
    }
    for (size_t i = 0; i + 1 < part.xy.size(); i += 2) {
      reach = std::max(reach, std::hypot(part.xy[i], part.xy[i + 1]));
    }
  }
  return reach * MarkScale(m) + 0.5;  // half the stroke
}

String BlockNameShown(const TJwwEntBlk& b, bool& cut) {
  size_t characters = 0, end = b.nam.size();
  jwwgaibu::ForEachCharacter(b.nam, [&](size_t begin, size_t, bool) {
    if (++characters == kLongestBlockName && end == b.nam.size()) end = begin;
  });
  cut = characters > kLongestBlockName;
  return cut ? b.nam.substr(0, end) + u"\u2026" : b.nam;
}

double BlockNameWidth(const TJwwEntBlk& b) {
  bool cut = false;
  double width = 0.0;
  jwwgaibu::ForEachCharacter(BlockNameShown(b, cut), [&](size_t, size_t, bool half) {
    width += (half ? kNameHalfAdvance : kNameFullAdvance) * kBlockNameSize;
  });
  return width + kGlyphOverhang * kBlockNameSize;
}

}  // namespace preview
