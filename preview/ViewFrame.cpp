// Fitting the view to the drawing's extent, and widening it for what is drawn in pixels.
#include "preview/ViewFrame.h"

#include <algorithm>
#include <cmath>

namespace preview {

void ViewFrame::Include(double x, double y) {
  if (empty_) {
    minX_ = maxX_ = x;
    minY_ = maxY_ = y;
    empty_ = false;
    return;
  }
  minX_ = std::min(minX_, x);
  maxX_ = std::max(maxX_, x);
  minY_ = std::min(minY_, y);
  maxY_ = std::max(maxY_, y);
}

void ViewFrame::Fit() {
  if (empty_) {
    minX_ = minY_ = 0.0;
    maxX_ = maxY_ = 100.0;
  }
  double span = std::max(maxX_ - minX_, maxY_ - minY_);
  if (!(span > 0.0)) span = 10.0;  // a single point: a small square around it
  // Below this, 800 pixels over the span would overflow the scale.
  unit_ = span < 1e-200 ? std::ldexp(1.0, std::min(-std::ilogb(span), 1000)) : 1.0;
  const double margin = span * kMargin;
  double w = (maxX_ - minX_) + 2 * margin, h = (maxY_ - minY_) + 2 * margin;
  left_ = minX_ - margin;
  top_ = maxY_ + margin;
  offset_ = 0.0;
  if (unit_ != 1.0) {
    offset_ = span * unit_ * kMargin;
    w = (maxX_ - minX_) * unit_ + 2 * offset_;
    h = (maxY_ - minY_) * unit_ + 2 * offset_;
    left_ = minX_;
    top_ = maxY_;
  }
  scale_ = kPictureSize / std::max(w, h);
  width_ = w * scale_;
  height_ = h * scale_;
  marginPixels_ = (unit_ != 1.0 ? offset_ : margin) * scale_;
}

void ViewFrame::Hold(double x, double y, double left, double right, double up, double down,
                     bool keepMargin) {
  // Measured on the picture before any pad, so that a pad just added on one side does not
  // count again when the other side is measured.
  const PixelPoint p = Map(x, y);
  const double px = p.x - padLeft_, py = p.y - padTop_;
  const double m = keepMargin ? marginPixels_ : 0.0;
  auto grow = [](double& pad, double need) { pad = std::min(std::max(pad, need), kLargestPad); };
  grow(padLeft_, m - (px + left));
  grow(padRight_, px + right + m - width_);
  grow(padTop_, m - (py + up));
  grow(padBottom_, py + down + m - height_);
}

}  // namespace preview
