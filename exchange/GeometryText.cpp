// The box of a text: its width from its characters, its height, its direction and where its
// base-point code puts it.
#include <algorithm>
#include <cmath>

#include "common/MyFunc.h"
#include "exchange/Geometry.h"

namespace jwwgaibu {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

}  // namespace

int BasePointColumn(int cc) { return (cc >= 0 && cc <= 8) ? cc % 3 : 0; }
int BasePointRow(int cc) { return (cc >= 0 && cc <= 8) ? cc / 3 : 0; }

double TextWidth(const TJwwEntText& t) {
  double full = 0.0, half = 0.0;
  ForEachCharacter(t.st, [&](size_t, size_t, bool h) { (h ? half : full) += 1.0; });
  const double n = full + half;
  if (n == 0.0) return 0.0;
  const double width = std::fabs(t.mw) * (full + 0.5 * half) + t.md * (n - 1.0);
  return width > 0.0 ? width : 0.0;
}

TextCharacters CharactersOfText(const TJwwEntText& t) {
  TextCharacters out;
  double at = 0.0;
  const double mw = std::fabs(t.mw);
  ForEachCharacter(t.st, [&](size_t, size_t, bool h) {
    const double advance = h ? mw / 2 : mw;
    out.start.push_back(at);
    out.advance.push_back(advance);
    at += advance + t.md;
  });
  return out;
}

TextBox BoxOfText(const TJwwEntText& t) {
  TextBox box;
  if (!Drawable(t)) return box;
  box.valid = true;
  box.width = TextWidth(t);
  box.height = std::fabs(t.mh);
  box.angle = (t.x2 == 0.0 && t.y2 == 0.0) ? 0.0 : std::atan2(t.y2, t.x2) / kRad;
  const double c = std::cos(box.angle * kRad), s = std::sin(box.angle * kRad);
  // The start point lies at the code's place: the lower left corner is that far back.
  const double back = box.width * BasePointColumn(t.cc) / 2.0;
  const double down = box.height * BasePointRow(t.cc) / 2.0;
  const double ox = t.x1 - back * c + down * s, oy = t.y1 - back * s - down * c;
  const double along[4] = {0.0, box.width, box.width, 0.0};
  const double across[4] = {0.0, 0.0, box.height, box.height};
  for (int k = 0; k < 4; ++k) {
    box.corner[k] = {ox + along[k] * c - across[k] * s, oy + along[k] * s + across[k] * c};
  }
  return box;
}

}  // namespace jwwgaibu
