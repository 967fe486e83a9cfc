// Moving, turning, scaling and mirroring records. Points go through the transform; directions
// (a text's vector, a mark's angle, an ellipse's tilt) are turned or mirrored; lengths are
// multiplied by the stretch.
#include <algorithm>
#include <cmath>

#include "exchange/Geometry.h"

namespace jwwgaibu {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// Into 0 <= a < 360; a negative zero becomes 0 too.
double Normal(double a) {
  if (!std::isfinite(a)) return a;
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360.0 || a == 0.0) a = 0.0;
  return a;
}

// A text's frame: the point of its box at column fraction `s` and row fraction `u`.
Point BoxPoint(const TextBox& b, double s, double u) {
  const Point& o = b.corner[0];
  const double c = std::cos(b.angle * kRad), n = std::sin(b.angle * kRad);
  const double along = s * b.width, across = u * b.height;
  return {o.x + along * c - across * n, o.y + along * n + across * c};
}

void ResizeText(const Transform& t, TJwwEntText& r) {
  const double k = t.Stretch();
  if (k == 1.0) return;
  r.mw *= k;
  r.mh *= k;
  r.md *= k;
  r.cn = 0;  // free size: a kind of the host's table would bring its own size back
}

// Whether a direction reads upright: its angle lies in (-90, 90]. A direction within 1e-12 of
// its length from the vertical counts as vertical, so that the last bit of a mirrored vector
// never turns a text that runs straight up into one that runs straight down.
bool Upright(double x, double y) {
  const double slack = 1e-12 * std::hypot(x, y);
  return x > slack || (std::fabs(x) <= slack && y > 0);
}

// A mirrored text fills the mirrored box, readable: it runs along the mirrored direction (its
// box's rows then come upside down, so the row of the base point flips) or along its reverse
// (then the columns flip). A text that read upright takes the one of the two that reads upright
// (a 60-degree text about a vertical line reads at -60, not at 120 with its letters hanging);
// any other takes the one nearer its old direction, the mirrored one when both are as near.
void MirrorText(const Transform& t, TJwwEntText& r) {
  const TextBox box = BoxOfText(r);
  double dx = r.x2, dy = r.y2;
  t.ApplyToVector(dx, dy);
  if (!box.valid) {  // values no box can hold: the start point and direction, mirrored
    t.ApplyToPoint(r.x1, r.y1);
    r.x2 = dx;
    r.y2 = dy;
    return;
  }
  const double length = std::hypot(r.x2, r.y2);
  const bool alongMirror = length == 0.0 || (Upright(r.x2, r.y2)
                                                  ? Upright(dx, dy)
                                                  : dx * r.x2 + dy * r.y2 >= -1e-12 * length * length);
  const double s = BasePointColumn(r.cc) / 2.0, u = BasePointRow(r.cc) / 2.0;
  const Point base = alongMirror ? BoxPoint(box, s, 1.0 - u) : BoxPoint(box, 1.0 - s, u);
  const Point moved = t.Apply(base);
  r.x1 = moved.x;
  r.y1 = moved.y;
  if (length != 0.0) {
    r.x2 = alongMirror ? dx : 0.0 - dx;
    r.y2 = alongMirror ? dy : 0.0 - dy;
  }
}

// An ellipse's angles: a circle takes the turn into its angles, any other into its tilt.
void TurnEllipse(const Transform& t, double he, double& ka, double& sa) {
  if (he == 1.0) {
    sa = Normal(sa + t.Turn());
  } else {
    ka = Normal(ka + t.Turn());
  }
}

}  // namespace

Transform Transform::Moving(double dx, double dy) {
  Transform t;
  t.finite_ = std::isfinite(dx) && std::isfinite(dy);
  t.kind_ = Kind::Move;
  t.x_ = dx;
  t.y_ = dy;
  return t;
}

Transform Transform::Rotating(double cx, double cy, double degrees) {
  Transform t;
  t.finite_ = std::isfinite(cx) && std::isfinite(cy) && std::isfinite(degrees);
  t.kind_ = Kind::Rotate;
  t.x_ = cx;
  t.y_ = cy;
  t.angle_ = degrees;
  constexpr long double kDegreesToRadians = 3.14159265358979L / 180;  // RotatePoint's own
  const long double a = degrees * kDegreesToRadians;
  t.cos_ = std::cos(a);
  t.sin_ = std::sin(a);
  return t;
}

namespace {

// RotatePoint's steps, in its order of evaluation, with the cosine and sine computed once.
void TurnPoint(long double c, long double s, double ox, double oy, double& x, double& y) {
  const long double dx = static_cast<long double>(x) - ox;
  const long double dy = static_cast<long double>(y) - oy;
  x = static_cast<double>((ox + c * dx) - s * dy);
  y = static_cast<double>((oy + s * dx) + c * dy);
}

}  // namespace

Transform Transform::Scaling(double cx, double cy, double factor) {
  Transform t;
  t.finite_ = std::isfinite(cx) && std::isfinite(cy) && std::isfinite(factor);
  t.kind_ = Kind::Scale;
  t.x_ = cx;
  t.y_ = cy;
  t.factor_ = factor;
  return t;
}

Transform Transform::Mirroring(double x1, double y1, double x2, double y2) {
  Transform t;
  t.finite_ = std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (!(length > 0.0) || !std::isfinite(length)) return t;  // no line: nothing moves
  t.kind_ = Kind::Mirror;
  t.x_ = x1;
  t.y_ = y1;
  t.ux_ = (x2 - x1) / length;
  t.uy_ = (y2 - y1) / length;
  t.angle_ = std::atan2(t.uy_, t.ux_) / kRad;
  return t;
}

Point Transform::Apply(Point p) const {
  ApplyToPoint(p.x, p.y);
  return p;
}

void Transform::ApplyToPoint(double& x, double& y) const {
  switch (kind_) {
    case Kind::Identity:
      return;
    case Kind::Move:
      x += x_;
      y += y_;
      return;
    case Kind::Rotate:
      TurnPoint(cos_, sin_, x_, y_, x, y);
      return;
    case Kind::Scale:
      x = x_ + (x - x_) * factor_;
      y = y_ + (y - y_) * factor_;
      return;
    case Kind::Mirror: {
      // The foot of the point on the line, then as far beyond it.
      const double px = x - x_, py = y - y_;
      const double along = px * ux_ + py * uy_;
      const double fx = x_ + along * ux_, fy = y_ + along * uy_;
      x = fx + (fx - x);
      y = fy + (fy - y);
      return;
    }
  }
}

void Transform::ApplyToVector(double& x, double& y) const {
  switch (kind_) {
    case Kind::Identity:
    case Kind::Move:
      return;
    case Kind::Rotate:
      TurnPoint(cos_, sin_, 0.0, 0.0, x, y);
      return;
    case Kind::Scale:
      if (factor_ < 0) {
        x = 0.0 - x;
        y = 0.0 - y;
      }
      return;
    case Kind::Mirror: {
      const double along = x * ux_ + y * uy_;
      x = 2 * along * ux_ - x;
      y = 2 * along * uy_ - y;
      return;
    }
  }
}

double Transform::ApplyToAngle(double degrees) const {
  if (kind_ == Kind::Mirror) return Normal(2 * angle_ - degrees);
  if (kind_ == Kind::Identity || kind_ == Kind::Move) return degrees;
  return Normal(degrees + Turn());
}

double Transform::Stretch() const { return kind_ == Kind::Scale ? std::fabs(factor_) : 1.0; }

double Transform::Turn() const {
  if (kind_ == Kind::Rotate) return angle_;
  if (kind_ == Kind::Scale && factor_ < 0) return 180.0;
  return 0.0;
}

void Apply(const Transform& t, TJwwEntLine& r) {
  t.ApplyToPoint(r.x1, r.y1);
  t.ApplyToPoint(r.x2, r.y2);
}

void Apply(const Transform& t, TJwwEntCircle& r) {
  t.ApplyToPoint(r.cx, r.cy);
  r.cr *= t.Stretch();
}

void Apply(const Transform& t, TJwwEntArc& r) {
  t.ApplyToPoint(r.cx, r.cy);
  r.cr *= t.Stretch();
  if (!t.Mirrors()) {
    if (t.Turn() == 0.0) return;
    if (r.he == 1.0) {
      r.sa = Normal(r.sa + t.Turn());
      r.ea = Normal(r.ea + t.Turn());
    } else {
      r.ka = Normal(r.ka + t.Turn());
    }
    return;
  }
  // The mirror runs the arc the other way: its end becomes its start.
  const double line = t.MirrorAngle();
  const double sa = r.sa, ea = r.ea;
  if (r.he == 1.0) {
    r.sa = Normal(2 * line - ea - 2 * r.ka);
    r.ea = Normal(2 * line - sa - 2 * r.ka);
  } else {
    r.ka = Normal(2 * line - r.ka);
    r.sa = Normal(0.0 - ea);
    r.ea = Normal(0.0 - sa);
  }
}

void Apply(const Transform& t, TJwwEntText& r) {
  if (t.Mirrors()) {
    MirrorText(t, r);
    return;
  }
  t.ApplyToPoint(r.x1, r.y1);
  t.ApplyToVector(r.x2, r.y2);
  ResizeText(t, r);
}

void Apply(const Transform& t, TJwwEntPnt& r) { t.ApplyToPoint(r.px, r.py); }

void Apply(const Transform& t, TJwwEntMark& r) {
  t.ApplyToPoint(r.px, r.py);
  if (t.Mirrors() || t.Turn() != 0.0) r.ang = t.ApplyToAngle(r.ang);
  r.bai *= t.Stretch();
}

void Apply(const Transform& t, TJwwEntDim& r) {
  Apply(t, r.lin);
  Apply(t, r.txt);
}

void Apply(const Transform& t, TJwwEntBlk& r) { t.ApplyToPoint(r.px, r.py); }

void Apply(const Transform& t, TJwwEntSld2& r) {
  t.ApplyToPoint(r.x1, r.y1);
  t.ApplyToPoint(r.x2, r.y2);
}

void Apply(const Transform& t, TJwwEntSld3& r) {
  t.ApplyToPoint(r.x1, r.y1);
  t.ApplyToPoint(r.x2, r.y2);
  t.ApplyToPoint(r.x3, r.y3);
}

void Apply(const Transform& t, TJwwEntSld4& r) {
  t.ApplyToPoint(r.x1, r.y1);
  t.ApplyToPoint(r.x2, r.y2);
  t.ApplyToPoint(r.x3, r.y3);
  t.ApplyToPoint(r.x4, r.y4);
}

namespace {

// The round solids: centre, radii, and the start and sweep of their edge.
template <class Solid>
void ApplyRound(const Transform& t, Solid& r) {
  t.ApplyToPoint(r.cx, r.cy);
  r.cr *= t.Stretch();
  if (!t.Mirrors()) {
    if (t.Turn() != 0.0) TurnEllipse(t, r.he, r.ka, r.sa);
    return;
  }
  const double line = t.MirrorAngle();
  if (r.he == 1.0) {
    r.sa = Normal(2 * line - r.sa - 2 * r.ka);
  } else {
    r.ka = Normal(2 * line - r.ka);
    r.sa = Normal(0.0 - r.sa);
  }
  r.da = 0.0 - r.da;
}

}  // namespace

void Apply(const Transform& t, TJwwEntSldC& r) { ApplyRound(t, r); }

void Apply(const Transform& t, TJwwEntSldD& r) {
  ApplyRound(t, r);
  r.ri *= t.Stretch();
}

namespace {

template <class T>
size_t InUse(const std::vector<T>& list, int count) {
  return count > 0 ? std::min(static_cast<size_t>(count), list.size()) : 0;
}

template <class T>
void ApplyAll(const Transform& t, std::vector<T>& list, int count) {
  const size_t n = InUse(list, count);
  for (size_t i = 0; i < n; ++i) Apply(t, list[i]);
}

// Whether the transform leaves a drawable record drawable; one that is not drawable already
// passes, as it is carried along whatever happens to it.
template <class T>
bool StaysDrawable(const Transform& t, const T& r) {
  if (!Drawable(r)) return true;
  T moved = r;
  Apply(t, moved);
  return Drawable(moved);
}

// A dimension's line stands without its text, so each part is judged by itself.
bool StaysDrawable(const Transform& t, const TJwwEntDim& r) {
  return StaysDrawable(t, r.lin) && StaysDrawable(t, r.txt);
}

template <class T>
bool AllStayDrawable(const Transform& t, const std::vector<T>& list, int count) {
  const size_t n = InUse(list, count);
  for (size_t i = 0; i < n; ++i) {
    if (!StaysDrawable(t, list[i])) return false;
  }
  return true;
}

}  // namespace

bool Apply(const Transform& t, TJGdata& jg) {
  if (!t.Finite()) return false;
  const bool drawable =
      AllStayDrawable(t, jg.EntLine, jg.EntLineN) && AllStayDrawable(t, jg.EntCirc, jg.EntCircN) &&
      AllStayDrawable(t, jg.EntArc, jg.EntArcN) && AllStayDrawable(t, jg.EntText, jg.EntTextN) &&
      AllStayDrawable(t, jg.EntPnt, jg.EntPntN) && AllStayDrawable(t, jg.EntMark, jg.EntMarkN) &&
      AllStayDrawable(t, jg.EntDim, jg.EntDimN) && AllStayDrawable(t, jg.EntBlk, jg.EntBlkN) &&
      AllStayDrawable(t, jg.EntSld2, jg.EntSld2N) && AllStayDrawable(t, jg.EntSld3, jg.EntSld3N) &&
      AllStayDrawable(t, jg.EntSld4, jg.EntSld4N) && AllStayDrawable(t, jg.EntSldC, jg.EntSldCN) &&
      AllStayDrawable(t, jg.EntSldE, jg.EntSldEN) && AllStayDrawable(t, jg.EntSldO, jg.EntSldON) &&
      AllStayDrawable(t, jg.EntSldG, jg.EntSldGN);
  if (!drawable) return false;
  ApplyAll(t, jg.EntLine, jg.EntLineN);
  ApplyAll(t, jg.EntCirc, jg.EntCircN);
  ApplyAll(t, jg.EntArc, jg.EntArcN);
  ApplyAll(t, jg.EntText, jg.EntTextN);
  ApplyAll(t, jg.EntPnt, jg.EntPntN);
  ApplyAll(t, jg.EntMark, jg.EntMarkN);
  ApplyAll(t, jg.EntDim, jg.EntDimN);
  ApplyAll(t, jg.EntBlk, jg.EntBlkN);
  ApplyAll(t, jg.EntSld2, jg.EntSld2N);
  ApplyAll(t, jg.EntSld3, jg.EntSld3N);
  ApplyAll(t, jg.EntSld4, jg.EntSld4N);
  ApplyAll(t, jg.EntSldC, jg.EntSldCN);
  ApplyAll(t, jg.EntSldE, jg.EntSldEN);
  ApplyAll(t, jg.EntSldO, jg.EntSldON);
  ApplyAll(t, jg.EntSldG, jg.EntSldGN);
  return true;
}

bool Move(TJGdata& jg, double dx, double dy) { return Apply(Transform::Moving(dx, dy), jg); }

bool Rotate(TJGdata& jg, double cx, double cy, double degrees) {
  return Apply(Transform::Rotating(cx, cy, degrees), jg);
}

bool Scale(TJGdata& jg, double cx, double cy, double factor) {
  return Apply(Transform::Scaling(cx, cy, factor), jg);
}

bool Mirror(TJGdata& jg, double x1, double y1, double x2, double y2) {
  return Apply(Transform::Mirroring(x1, y1, x2, y2), jg);
}

}  // namespace jwwgaibu
