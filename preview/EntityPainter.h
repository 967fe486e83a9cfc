// The SVG element of one stored entity, each kind with its own geometry: lines, circles, arcs
// (counter-clockwise from the start to the end angle, flattened and tilted), points and point
// marks, texts, dimensions, block insertions and solids. A visitor of the entity walk
// (ForEachEntity), one operator per record.
#pragma once

#include <string>
#include <string_view>

#include "exchange/EntKind.h"
#include "exchange/JwwGaibu.h"
#include "preview/ViewFrame.h"

namespace preview {

class EntityPainter {
 public:
  // Appends each element to `out`, mapped through the fitted `frame`. Writes nothing for a record
  // that is not drawable or describes no shape (jwwgaibu::Drawable, jwwgaibu::HasShape).
  EntityPainter(const TJGdata& drawing, const ViewFrame& frame, std::string& out)
      : jg_(drawing), frame_(frame), out_(out) {}

  void operator()(TJwwEntKind, const TJwwEntLine& l);
  void operator()(TJwwEntKind, const TJwwEntCircle& c);
  void operator()(TJwwEntKind, const TJwwEntArc& a);
  void operator()(TJwwEntKind, const TJwwEntText& t);
  void operator()(TJwwEntKind, const TJwwEntPnt& p);
  void operator()(TJwwEntKind, const TJwwEntMark& m);
  // A dimension is its line and its text, each on its own layer: the two parts apart.
  void operator()(TJwwEntKind kind, const TJwwEntDim& d);
  void DimensionLine(TJwwEntKind kind, const TJwwEntDim& d);
  void DimensionText(TJwwEntKind kind, const TJwwEntDim& d);
  void operator()(TJwwEntKind, const TJwwEntBlk& b);
  void operator()(TJwwEntKind, const TJwwEntSld2& s);
  void operator()(TJwwEntKind, const TJwwEntSld3& s);
  void operator()(TJwwEntKind, const TJwwEntSld4& s);
  void operator()(TJwwEntKind kind, const TJwwEntSldC& s);
  void operator()(TJwwEntKind kind, const TJwwEntSldD& s);

 private:
  void Text(const TJwwEntText& t, const char* kind);
  // The characters of `text` from `x` on, each `advance(halfWidth)` pixels after the one before.
  template <class Advance>
  void PlacedCharacters(std::u16string_view text, double x, Advance&& advance);
  // `typed`: the attributes whose line type and line width the line takes (and its class names);
  // without them it is solid, `width` pixels wide.
  void Line(double x1, double y1, double x2, double y2, const char* kind,
            const TJwwEntAttr* typed, const std::string& colour, double width);
  void Path(const std::string& cls, const std::string& d, const std::string& stroke,
            const std::string& fill, double width, bool evenOdd);

  const TJGdata& jg_;
  const ViewFrame& frame_;
  std::string& out_;
};

}  // namespace preview
