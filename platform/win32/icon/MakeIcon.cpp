// Draws the program's icon and writes it as a Windows .ico file to standard output. The icon is
// committed beside this file (m726.ico); run this again only to change its picture:
//   g++ -std=c++20 -o /tmp/make-icon platform/win32/icon/MakeIcon.cpp
//   /tmp/make-icon > platform/win32/icon/m726.ico
// The picture: a money-green sheet with a dark frame, a drawn line and a circle, and the
// command line's prompt mark.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Pixel {
  std::uint8_t b, g, r, a;
};

class Image {
 public:
  explicit Image(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size)) {}
  int size() const { return size_; }
  void Set(int x, int y, Pixel p) {
    if (x >= 0 && y >= 0 && x < size_ && y < size_) pixels_[static_cast<std::size_t>(y * size_ + x)] = p;
  }
  Pixel At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * size_ + x)]; }

 private:
  int size_;
  std::vector<Pixel> pixels_;
};

constexpr Pixel kSheet{192, 220, 192, 255};
constexpr Pixel kFrame{40, 80, 40, 255};
constexpr Pixel kInk{30, 30, 30, 255};
constexpr Pixel kRed{40, 40, 200, 255};

Image Draw(int size) {
  Image image(size);
  const double scale = size / 32.0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
      image.Set(x, y, edge ? kFrame : kSheet);
    }
  }
  // A line from the lower left to the upper right (y grows downwards here).
  for (int i = 3 * size / 32; i < size - 3 * size / 32; ++i) image.Set(i, size - 1 - i, kInk);
  // A circle about the upper left quarter.
  const double cx = 11 * scale, cy = 11 * scale, radius = 7 * scale;
  for (int step = 0; step < 360; ++step) {
    const double angle = step * 3.14159265358979 / 180;
    image.Set(static_cast<int>(std::lround(cx + radius * std::cos(angle))),
              static_cast<int>(std::lround(cy + radius * std::sin(angle))), kInk);
  }
  // The prompt mark ">" in the lower right quarter.
  const int px = static_cast<int>(20 * scale), py = static_cast<int>(20 * scale);
  const int arm = static_cast<int>(4 * scale);
  for (int i = 0; i <= arm; ++i) {
    image.Set(px + i, py + i, kRed);
    image.Set(px + i, py + 2 * arm - i, kRed);
  }
  return image;
}

void Put16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One image as the icon format stores it: a bitmap header of double height, the colour rows
// bottom-up, then the (unused, all clear) transparency mask.
std::string IconImage(const Image& image) {
  const int size = image.size();
  const unsigned maskRow = static_cast<unsigned>((size + 31) / 32 * 4);
  std::string out;
  Put32(out, 40);
  Put32(out, static_cast<unsigned>(size));
  Put32(out, static_cast<unsigned>(2 * size));
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  Put32(out, static_cast<unsigned>(size * size * 4) + maskRow * static_cast<unsigned>(size));
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const Pixel p = image.At(x, y);
      out.push_back(static_cast<char>(p.b));
      out.push_back(static_cast<char>(p.g));
      out.push_back(static_cast<char>(p.r));
      out.push_back(static_cast<char>(p.a));
    }
  }
  out.append(maskRow * static_cast<unsigned>(size), '\0');
  return out;
}

}  // namespace

int main() {
  const int sizes[] = {32, 16};
  std::vector<std::string> images;
  for (int size : sizes) images.push_back(IconImage(Draw(size)));
  std::string out;
  Put16(out, 0);
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<unsigned>(images.size()));
  unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<char>(sizes[i]));
    out.push_back(static_cast<char>(sizes[i]));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<unsigned>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<unsigned>(images[i].size());
  }
  for (const std::string& image : images) out += image;
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
