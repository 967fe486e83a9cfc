// Reading the PNG files that a renderer writes, for tests that look at pixels: 8-bit RGB or RGBA,
// not interlaced, which is what rsvg-convert writes. Self-contained (its own inflate), so the
// tests need no image library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

struct PngImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes per pixel, rows top to bottom

  Rgba At(int x, int y) const;
};

// Decodes `bytes`; false with `error` set for anything that is not such a PNG.
bool DecodePng(const std::string& bytes, PngImage& image, std::string& error);

}  // namespace testing_support
