// Measuring the view: the visitors of the entity walk that fit the frame. ExtentVisitor adds the
// extent of every record (before the frame is fitted) and counts the entities that it leaves
// out because their values are beyond what a picture holds; PixelReachVisitor widens the
// fitted frame for what is drawn at screen size (points, point marks, block insertions), which
// only the fitted scale places.
#pragma once

#include "exchange/EntKind.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "preview/ViewFrame.h"

namespace preview {

class ExtentVisitor {
 public:
  explicit ExtentVisitor(ViewFrame& frame) : frame_(frame) {}
  // A record's extent is the library's (jwwgaibu::Extent); one that is not drawable is counted.
  template <class Record>
  void operator()(TJwwEntKind kind, const Record& r) {
    Counted(jwwgaibu::Drawable(r));
    Include(jwwgaibu::ExtentOf(kind, r));
  }
  // A text's extent holds its glyphs, which may reach past its box.
  void operator()(TJwwEntKind, const TJwwEntText& t);
  void operator()(TJwwEntKind, const TJwwEntDim& d);
  size_t LeftOut() const { return leftOut_; }

 private:
  void Include(const jwwgaibu::Box& box);
  bool Counted(bool held) {
    if (!held) ++leftOut_;
    return held;
  }
  ViewFrame& frame_;
  size_t leftOut_ = 0;
};

class PixelReachVisitor {
 public:
  explicit PixelReachVisitor(ViewFrame& frame) : frame_(frame) {}
  void operator()(TJwwEntKind, const TJwwEntPnt& p);
  void operator()(TJwwEntKind, const TJwwEntMark& m);
  void operator()(TJwwEntKind, const TJwwEntBlk& b);
  // Everything else is drawn in drawing units, its strokes within the margin.
  template <class Record>
  void operator()(TJwwEntKind, const Record&) {}

 private:
  ViewFrame& frame_;
};

}  // namespace preview
