// Measuring the view: the visitors of the entity walk that fit the frame. ExtentVisitor adds the
// drawing points of every shape (before the frame is fitted) and counts the entities that it
// leaves out because their values are beyond what a picture holds; PixelReachVisitor widens the
// fitted frame for what is drawn at screen size (points, point marks, block insertions), which
// only the fitted scale places.
#pragma once

#include "exchange/EntKind.h"
#include "exchange/JwwGaibu.h"
#include "preview/ViewFrame.h"

namespace preview {

class ExtentVisitor {
 public:
  explicit ExtentVisitor(ViewFrame& frame) : frame_(frame) {}
  void operator()(TJwwEntKind, const TJwwEntLine& l);
  void operator()(TJwwEntKind, const TJwwEntCircle& c);
  void operator()(TJwwEntKind, const TJwwEntArc& a);
  void operator()(TJwwEntKind, const TJwwEntText& t);
  void operator()(TJwwEntKind, const TJwwEntPnt& p);
  void operator()(TJwwEntKind, const TJwwEntMark& m);
  void operator()(TJwwEntKind, const TJwwEntDim& d);
  void operator()(TJwwEntKind, const TJwwEntBlk& b);
  void operator()(TJwwEntKind, const TJwwEntSld2& s);
  void operator()(TJwwEntKind, const TJwwEntSld3& s);
  void operator()(TJwwEntKind, const TJwwEntSld4& s);
  void operator()(TJwwEntKind, const TJwwEntSldC& s);
  void operator()(TJwwEntKind, const TJwwEntSldD& s);
  size_t LeftOut() const { return leftOut_; }

 private:
  // False (and the entity counted as left out) when a value is not held.
  bool Points(std::initializer_list<double> xy);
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
