// The picture's frame: the drawing's extent with a margin, fitted to a picture of fixed size,
// and the mapping from drawing coordinates (y upward) to picture pixels (y downward).
#pragma once

namespace preview {

struct PixelPoint {
  double x = 0.0, y = 0.0;
};

class ViewFrame {
 public:
  // The longer side of the picture, in pixels.
  static constexpr double kPictureSize = 800.0;
  // The margin around the extent, as a share of the extent's longer side.
  static constexpr double kMargin = 0.05;

  // While measuring, Map records every point it is given into the extent.
  explicit ViewFrame(bool measuring) : measuring_(measuring) {}

  // Fixes the frame on the extent measured so far (an empty extent stands for a square of 100
  // drawing units at the origin) and ends measuring.
  void Fit();

  // The picture point of a drawing point (while measuring: records it, and the result means
  // nothing yet).
  PixelPoint Map(double x, double y);
  // Pixels per drawing unit.
  double Scale() const { return scale_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  bool Measuring() const { return measuring_; }

 private:
  bool measuring_;
  bool empty_ = true;
  double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;
  double left_ = 0.0, top_ = 0.0, scale_ = 1.0, width_ = kPictureSize, height_ = kPictureSize;
};

// A value that the picture can hold: finite and within 1e100 of zero, so that sums, spans and
// scaled values stay finite.
bool Drawable(double v);

}  // namespace preview
