// Fitting the view to the drawing's extent.
#include "preview/ViewFrame.h"

#include <algorithm>
#include <cmath>

namespace preview {

bool Drawable(double v) { return std::isfinite(v) && std::fabs(v) <= 1e100; }

void ViewFrame::Fit() {
  if (empty_) {
    minX_ = minY_ = 0.0;
    maxX_ = maxY_ = 100.0;
  }
  double span = std::max(maxX_ - minX_, maxY_ - minY_);
  if (!(span > 0.0)) span = 10.0;  // a single point: a small square around it
  const double margin = span * kMargin;
  left_ = minX_ - margin;
  top_ = maxY_ + margin;
  const double w = (maxX_ - minX_) + 2 * margin;
  const double h = (maxY_ - minY_) + 2 * margin;
  scale_ = kPictureSize / std::max(w, h);
  width_ = w * scale_;
  height_ = h * scale_;
  measuring_ = false;
}

PixelPoint ViewFrame::Map(double x, double y) {
  if (measuring_) {
    if (empty_) {
      minX_ = maxX_ = x;
      minY_ = maxY_ = y;
      empty_ = false;
    } else {
      minX_ = std::min(minX_, x);
      maxX_ = std::max(maxX_, x);
      minY_ = std::min(minY_, y);
      maxY_ = std::max(maxY_, y);
    }
    return {};
  }
  return {(x - left_) * scale_, (top_ - y) * scale_};
}

}  // namespace preview
