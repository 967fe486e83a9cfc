// The picture's frame: the drawing's extent with a margin, fitted to a picture of fixed size,
// widened where something drawn in pixels (a mark, a block's marker and name) reaches past it,
// and the mapping from drawing coordinates (y upward) to picture pixels (y downward).
#pragma once

namespace preview {

struct PixelPoint {
  double x = 0.0, y = 0.0;
};

class ViewFrame {
 public:
  // The longer side of the extent with its margin, in pixels.
  static constexpr double kPictureSize = 800.0;
  // The margin around the extent, as a share of the extent's longer side.
  static constexpr double kMargin = 0.05;
  // The picture never grows past this many pixels either way, whatever is drawn at screen size:
  // each pad is at most half of what the fitted extent leaves of it.
  static constexpr double kLargestPicture = 4096.0;
  static constexpr double kLargestPad = (kLargestPicture - kPictureSize) / 2.0;
  // Adds a drawing point to the extent.
  void Include(double x, double y);

  // Fixes the scale and the frame on the extent (an empty extent stands for a square of 100
  // drawing units at the origin).
  void Fit();

  // After Fit: widens the picture so that the pixels from `left` to `right` and from `up` to
  // `down` (picture pixels, y downward, relative to the picture point of (x, y)) lie inside it,
  // with the picture's margin (MarginPixels) beyond them when `keepMargin`. No pad grows past
  // kLargestPad.
  void Hold(double x, double y, double left, double right, double up, double down,
            bool keepMargin);
  // The margin of the fitted extent in pixels (after Fit).
  double MarginPixels() const { return marginPixels_; }

  // The picture point of a drawing point (after Fit and every Hold).
  PixelPoint Map(double x, double y) const {
    return {((x - left_) * unit_ + offset_) * scale_ + padLeft_,
            ((top_ - y) * unit_ + offset_) * scale_ + padTop_};
  }
  // A length of the drawing in pixels.
  double Length(double v) const { return v * unit_ * scale_; }
  double Width() const { return width_ + padLeft_ + padRight_; }
  double Height() const { return height_ + padTop_ + padBottom_; }

 private:
  bool empty_ = true;
  double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;
  double left_ = 0.0, top_ = 0.0, scale_ = 1.0, width_ = kPictureSize, height_ = kPictureSize;
  // A power of two that lengths are first multiplied by (exactly) when the extent is so small
  // that pixels per drawing unit would overflow; 1 otherwise.
  // Then the margin is added after that multiplication (`offset_`), since it may be too small
  // for a double before it.
  double unit_ = 1.0, offset_ = 0.0;
  double padLeft_ = 0.0, padRight_ = 0.0, padTop_ = 0.0, padBottom_ = 0.0;
  double marginPixels_ = 0.0;
};

}  // namespace preview
