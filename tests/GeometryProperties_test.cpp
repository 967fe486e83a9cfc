// Properties of the library's geometry (exchange/Geometry.h), held for generated records of every
// kind: mirroring twice about one line gives the record back; turning by a, then by b, equals
// turning by a + b; the extent of a transformed record is the box of points sampled along it
// (every sample inside, every side touched), and also the box of the images of points sampled
// along the record before (so the transform put the shape where its points went); a transformed
// drawing written with S_EntAll reads back to the transformed records; a value beyond what is
// drawable leaves its record out of every extent, whichever value of the record it is.
//
// The samples are computed here from the records' fields, not through the library: an ellipse's
// point at parameter t is the centre plus (r cos t, r he sin t) turned by the tilt.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "common/MyFunc.h"
#include "exchange/AppendCopy.h"
#include "exchange/EntViews.h"
#include "exchange/EntWalk.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"

namespace {

using jwwgaibu::Box;
using jwwgaibu::Transform;

constexpr double kRad = 3.14159265358979323846 / 180.0;
constexpr int kPerKind = 60;  // records of each kind in a generated drawing

// ---- generated records -------------------------------------------------------------------

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : random_(seed) {}
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  double Coordinate() { return Real(-1000, 1000); }
  double Radius() { return Real(0.5, 300); }
  double Angle() { return Real(0, 360); }
  // Circles, flattened ellipses, ellipses longer across than along, and mirrored ones.
  double Flatness() {
    switch (Int(0, 3)) {
      case 0: return 1.0;
      case 1: return Real(0.1, 0.95);
      case 2: return Real(1.1, 3.0);
      default: return -Real(0.2, 2.0);
    }
  }
  // Sweeps of every sign, below a turn and beyond it, and whole.
  double Sweep() {
    switch (Int(0, 4)) {
      case 0: return Real(1, 359);
      case 1: return -Real(1, 359);
      case 2: return Real(361, 800);
      case 3: return -Real(361, 800);
      default: return 0.0;
    }
  }
  String Text() {
    // Half width (ASCII, half-width katakana), full width (kana, kanji) and a surrogate pair.
    static const char16_t* pieces[] = {u"A", u"7", u" ", u"\uFF71", u"\u30A2", u"\u5BF8",
                                       u"\U00020BB7", u"-"};
    String s = u"x";
    const int n = Int(0, 6);
    for (int i = 0; i < n; ++i) s += pieces[Int(0, 7)];
    return s;
  }
  TJwwEntText TextRecord() {
    TJwwEntText t;
    t.no = Int(0, 9);
    t.cc = Int(0, 8);
    t.cn = 0;  // free size: a kind of the host's table would read back the table's size
    t.mw = Real(1, 10);
    t.mh = Real(1, 10);
    t.md = Real(-0.4, 2);
    t.x1 = Coordinate();
    t.y1 = Coordinate();
    const double a = Angle(), length = Int(0, 1) == 0 ? 10.0 : Real(0.5, 30);
    t.x2 = length * std::cos(a * kRad);
    t.y2 = length * std::sin(a * kRad);
    t.st = Text();
    return t;
  }
  TJwwEntLine LineRecord() {
    TJwwEntLine l;
    l.x1 = Coordinate();
    l.y1 = Coordinate();
    l.x2 = Coordinate();
    l.y2 = Coordinate();
    return l;
  }

 private:
  std::mt19937 random_;
};

// A drawing of kPerKind records of every kind but block insertions (which S_EntAll does not
// write; they are added with `blocks`), the same for a given seed.
void Fill(TJGdata& jg, std::uint32_t seed, bool blocks = true) {
  Generator g(seed);
  for (int i = 0; i < kPerKind; ++i) {
    jwwgaibu::AppendCopy(jg, g.LineRecord());
    TJwwEntCircle c;
    c.cx = g.Coordinate(), c.cy = g.Coordinate(), c.cr = g.Radius();
    jwwgaibu::AppendCopy(jg, c);
    TJwwEntArc a;
    a.cx = g.Coordinate(), a.cy = g.Coordinate(), a.cr = g.Radius();
    a.sa = g.Angle(), a.ea = g.Angle(), a.he = g.Flatness(), a.ka = g.Angle();
    if (i % 10 == 0) a.ea = a.sa;  // whole ellipses
    jwwgaibu::AppendCopy(jg, a);
    jwwgaibu::AppendCopy(jg, g.TextRecord());
    TJwwEntPnt p;
    p.px = g.Coordinate(), p.py = g.Coordinate();
    jwwgaibu::AppendCopy(jg, p);
    TJwwEntMark m;
    m.px = g.Coordinate(), m.py = g.Coordinate(), m.ang = g.Angle(), m.cod = g.Int(-7, 11);
    m.bai = g.Int(0, 1) == 0 ? g.Real(0.2, 5) : -g.Real(0.2, 5);  // negative scales too
    jwwgaibu::AppendCopy(jg, m);
    TJwwEntDim d;
    d.lin = g.LineRecord();
    d.txt = g.TextRecord();
    d.txt.no = 2;
    jwwgaibu::AppendCopy(jg, d);
    if (blocks) {
      TJwwEntBlk b;
      b.px = g.Coordinate(), b.py = g.Coordinate(), b.nam = u"door";
      jwwgaibu::AppendCopy(jg, b);
    }
    TJwwEntSld2 s2;
    s2.x1 = g.Coordinate(), s2.y1 = g.Coordinate(), s2.x2 = g.Coordinate(), s2.y2 = g.Coordinate();
    jwwgaibu::AppendCopy(jg, s2);
    TJwwEntSld3 s3;
    s3.x1 = g.Coordinate(), s3.y1 = g.Coordinate(), s3.x2 = g.Coordinate();
    s3.y2 = g.Coordinate(), s3.x3 = g.Coordinate(), s3.y3 = g.Coordinate();
    jwwgaibu::AppendCopy(jg, s3);
    TJwwEntSld4 s4;
    s4.x1 = g.Coordinate(), s4.y1 = g.Coordinate(), s4.x2 = g.Coordinate();
    s4.y2 = g.Coordinate(), s4.x3 = g.Coordinate(), s4.y3 = g.Coordinate();
    s4.x4 = g.Coordinate(), s4.y4 = g.Coordinate();
    jwwgaibu::AppendCopy(jg, s4);
    for (TJwwEntKind kind : {TJwwEntKind::SolidC, TJwwEntKind::SolidE}) {
      TJwwEntSldC s;
      s.cx = g.Coordinate(), s.cy = g.Coordinate(), s.cr = g.Radius(), s.he = g.Flatness();
      s.ka = g.Angle(), s.sa = g.Angle(), s.da = g.Sweep();
      s.fl = kind == TJwwEntKind::SolidC ? 5 : 100;
      jwwgaibu::AppendCopy(jg, s, kind);
    }
    for (TJwwEntKind kind : {TJwwEntKind::SolidO, TJwwEntKind::SolidG}) {
      TJwwEntSldD s;
      s.cx = g.Coordinate(), s.cy = g.Coordinate(), s.cr = g.Radius(), s.he = g.Flatness();
      s.ka = g.Angle(), s.sa = g.Angle(), s.da = g.Sweep(), s.ri = s.cr * g.Real(0.1, 0.9);
      jwwgaibu::AppendCopy(jg, s, kind);
    }
  }
}

// Transforms of every sort, the same for a given seed.
Transform SomeTransform(Generator& g, int sort) {
  switch (sort % 4) {
    case 0: return Transform::Moving(g.Real(-500, 500), g.Real(-500, 500));
    case 1: return Transform::Rotating(g.Coordinate(), g.Coordinate(), g.Real(-720, 720));
    case 2: {
      const double f = g.Real(0.1, 4);
      return Transform::Scaling(g.Coordinate(), g.Coordinate(), g.Int(0, 1) ? f : -f);
    }
    default:
      return Transform::Mirroring(g.Coordinate(), g.Coordinate(), g.Coordinate(), g.Coordinate());
  }
}

// ---- records as numbers ------------------------------------------------------------------

struct Number {
  double v;
  bool angle;  // compared modulo 360
};
using Numbers = std::vector<Number>;

void Add(Numbers& n, std::initializer_list<double> values) {
  for (double v : values) n.push_back({v, false});
}
void AddAngles(Numbers& n, std::initializer_list<double> values) {
  for (double v : values) n.push_back({v, true});
}

Numbers Of(const TJwwEntLine& r) {
  Numbers n;
  Add(n, {r.x1, r.y1, r.x2, r.y2});
  return n;
}
Numbers Of(const TJwwEntCircle& r) {
  Numbers n;
  Add(n, {r.cx, r.cy, r.cr});
  return n;
}
Numbers Of(const TJwwEntArc& r) {
  Numbers n;
  Add(n, {r.cx, r.cy, r.cr, r.he});
  AddAngles(n, {r.sa, r.ea, r.ka});
  return n;
}
Numbers Of(const TJwwEntText& r) {
  Numbers n;
  Add(n, {r.x1, r.y1, r.x2, r.y2, r.mw, r.mh, r.md, double(r.cc), double(r.st.size())});
  return n;
}
Numbers Of(const TJwwEntPnt& r) {
  Numbers n;
  Add(n, {r.px, r.py});
  return n;
}
Numbers Of(const TJwwEntMark& r) {
  Numbers n;
  Add(n, {r.px, r.py, r.bai, double(r.cod)});
  AddAngles(n, {r.ang});
  return n;
}
Numbers Of(const TJwwEntDim& r) {
  Numbers n = Of(r.lin);
  for (const Number& x : Of(r.txt)) n.push_back(x);
  return n;
}
Numbers Of(const TJwwEntBlk& r) {
  Numbers n;
  Add(n, {r.px, r.py});
  return n;
}
Numbers Of(const TJwwEntSld2& r) {
  Numbers n;
  Add(n, {r.x1, r.y1, r.x2, r.y2});
  return n;
}
Numbers Of(const TJwwEntSld3& r) {
  Numbers n;
  Add(n, {r.x1, r.y1, r.x2, r.y2, r.x3, r.y3});
  return n;
}
Numbers Of(const TJwwEntSld4& r) {
  Numbers n;
  Add(n, {r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4});
  return n;
}
Numbers Of(const TJwwEntSldC& r) {
  Numbers n;
  Add(n, {r.cx, r.cy, r.cr, r.he, r.da, double(r.fl)});
  AddAngles(n, {r.ka, r.sa});
  return n;
}
Numbers Of(const TJwwEntSldD& r) {
  Numbers n;
  Add(n, {r.cx, r.cy, r.cr, r.he, r.da, r.ri});
  AddAngles(n, {r.ka, r.sa});
  return n;
}

struct Record {
  TJwwEntKind kind;
  Numbers numbers;
};

std::vector<Record> Records(const TJGdata& jg) {
  std::vector<Record> out;
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind kind, const auto& r) { out.push_back({kind, Of(r)}); });
  return out;
}

bool Close(const Number& a, const Number& b, double relative) {
  const double tolerance = relative * std::max({1.0, std::fabs(a.v), std::fabs(b.v)});
  if (!a.angle) return std::fabs(a.v - b.v) <= tolerance;
  double d = std::fmod(a.v - b.v, 360.0);
  if (d < 0) d += 360.0;
  return std::min(d, 360.0 - d) <= relative * 360.0;
}

// Compares record by record; counts the records of each kind compared into `counts`.
void ExpectSameRecords(const std::vector<Record>& expected, const std::vector<Record>& actual,
                       double relative, const std::string& what, std::vector<int>* counts = nullptr) {
  ASSERT_EQ(expected.size(), actual.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(expected[i].kind, actual[i].kind) << what;
    const Numbers& a = expected[i].numbers;
    const Numbers& b = actual[i].numbers;
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
      ASSERT_TRUE(Close(a[k], b[k], relative))
          << what << ": " << EntKindName(expected[i].kind) << " #" << i << " number " << k << ": "
          << a[k].v << " against " << b[k].v;
    }
    if (counts != nullptr) ++(*counts)[static_cast<size_t>(expected[i].kind)];
  }
}

std::string CountText(const std::vector<int>& counts) {
  std::string s;
  for (int k = 1; k <= 15; ++k) {
    if (counts[static_cast<size_t>(k)] == 0) continue;
    s += std::string(EntKindName(static_cast<TJwwEntKind>(k))) + " " +
         std::to_string(counts[static_cast<size_t>(k)]) + "; ";
  }
  return s;
}

// ---- mirror twice, turn a then b -----------------------------------------------------------

// The texts of a drawing in walk order: each text record's and each dimension's, null for the
// records of other kinds.
std::vector<TJwwEntText*> TextsOf(TJGdata& jg) {
  std::vector<TJwwEntText*> out;
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind, auto& r) {
    using T = std::decay_t<decltype(r)>;
    if constexpr (std::is_same_v<T, TJwwEntText>) {
      out.push_back(&r);
    } else if constexpr (std::is_same_v<T, TJwwEntDim>) {
      out.push_back(&r.txt);
    } else {
      out.push_back(nullptr);
    }
  });
  return out;
}

bool ReadsUpright(const TJwwEntText& t) { return t.x2 > 0 || (t.x2 == 0 && t.y2 > 0); }

// The same box read the other way: the direction reversed and the start point where the
// base-point code lies when the box is read from its other end.
void ReverseInBox(TJwwEntText& t) {
  const jwwgaibu::TextBox b = jwwgaibu::BoxOfText(t);
  const double s = 1.0 - jwwgaibu::BasePointColumn(t.cc) / 2.0;
  const double u = 1.0 - jwwgaibu::BasePointRow(t.cc) / 2.0;
  const jwwgaibu::Point* c = b.corner;
  t.x1 = c[0].x + s * (c[1].x - c[0].x) + u * (c[3].x - c[0].x);
  t.y1 = c[0].y + s * (c[1].y - c[0].y) + u * (c[3].y - c[0].y);
  t.x2 = 0.0 - t.x2;
  t.y2 = 0.0 - t.y2;
}

// Mirrored twice about one line, every record comes back, but a text that did not read upright
// and that the first mirror made upright: the second mirror keeps it upright, so it comes back
// in its own box read the other way.
TEST(GeometryProperties, MirroringTwiceAboutOneLineGivesEveryRecordBack) {
  std::vector<int> counts(16, 0);
  int turnedUpright = 0;
  Generator g(31);
  for (int line = 0; line < 12; ++line) {
    TJGdata expected, once, twice;
    Fill(expected, 100 + line);
    Fill(once, 100 + line);
    Fill(twice, 100 + line);
    double x1 = g.Coordinate(), y1 = g.Coordinate(), x2 = g.Coordinate(), y2 = g.Coordinate();
    if (line == 0) x1 = x2 = 0, y1 = 0, y2 = 1;  // x = 0
    if (line == 1) x1 = y1 = 0, x2 = 1, y2 = 0;  // y = 0
    if (line == 2) x1 = y1 = 0, x2 = y2 = 1;     // a diagonal: texts at 45 degrees meet it square
    ASSERT_TRUE(jwwgaibu::Mirror(once, x1, y1, x2, y2));
    const std::vector<TJwwEntText*> before = TextsOf(expected), after = TextsOf(once);
    for (size_t i = 0; i < before.size(); ++i) {
      if (before[i] == nullptr || ReadsUpright(*before[i]) || !ReadsUpright(*after[i])) continue;
      ReverseInBox(*before[i]);
      ++turnedUpright;
    }
    ASSERT_TRUE(jwwgaibu::Mirror(twice, x1, y1, x2, y2));
    ASSERT_TRUE(jwwgaibu::Mirror(twice, x1, y1, x2, y2));
    ExpectSameRecords(Records(expected), Records(twice), 1e-9, "line " + std::to_string(line),
                      &counts);
  }
  EXPECT_GT(turnedUpright, 20);
  RecordProperty("cases", CountText(counts));
  std::printf("mirror twice, records compared per kind: %s; texts turned upright: %d\n",
              CountText(counts).c_str(), turnedUpright);
}

// An upright text whose mirror runs straight up, give or take the last bit of the computed
// vector, reads upward: lines at every tenth of a degree from 0.1 to 89.9, each with the text
// at twice its angle less 90 degrees. The bit left over falls on either side of the vertical.
TEST(GeometryProperties, AnUprightTextMirroredOntoTheVerticalReadsUpward) {
  int leftOfVertical = 0;
  for (int tenths = 1; tenths < 900; ++tenths) {
    const double a = tenths / 10.0;
    const double t = 2 * a - 90;
    TJwwEntText text;
    text.mw = 4;
    text.mh = 5;
    text.st = u"AB";
    text.x2 = 10 * std::cos(t * kRad);
    text.y2 = 10 * std::sin(t * kRad);
    double x = text.x2, y = text.y2;
    const Transform mirror = Transform::Mirroring(0, 0, std::cos(a * kRad), std::sin(a * kRad));
    mirror.ApplyToVector(x, y);
    if (x < 0) ++leftOfVertical;
    jwwgaibu::Apply(mirror, text);
    ASSERT_GT(text.y2, 9.999) << "line at " << a << " degrees";
    ASSERT_LT(std::fabs(text.x2), 1e-9) << "line at " << a << " degrees";
  }
  EXPECT_GT(leftOfVertical, 50);
}

TEST(GeometryProperties, TurningByAThenByBEqualsTurningByTheirSum) {
  std::vector<int> counts(16, 0);
  Generator g(32);
  for (int pair = 0; pair < 12; ++pair) {
    TJGdata twoSteps, oneStep;
    Fill(twoSteps, 200 + pair);
    Fill(oneStep, 200 + pair);
    const double cx = g.Coordinate(), cy = g.Coordinate();
    const double a = pair == 0 ? 90 : g.Real(-400, 400), b = pair == 0 ? 270 : g.Real(-400, 400);
    jwwgaibu::Rotate(twoSteps, cx, cy, a);
    jwwgaibu::Rotate(twoSteps, cx, cy, b);
    jwwgaibu::Rotate(oneStep, cx, cy, a + b);
    ExpectSameRecords(Records(oneStep), Records(twoSteps), 1e-9,
                      "a " + std::to_string(a) + ", b " + std::to_string(b), &counts);
  }
  std::printf("turn a then b, records compared per kind: %s\n", CountText(counts).c_str());
}

// Points and direction vectors turn exactly as RotatePoint turns them (the drawing command's
// turn), to the last bit.
TEST(GeometryProperties, TurnedPointsAreThoseOfRotatePoint) {
  Generator g(35);
  for (int i = 0; i < 2000; ++i) {
    const double cx = g.Coordinate(), cy = g.Coordinate(), a = g.Real(-720, 720);
    const double x = g.Coordinate(), y = g.Coordinate();
    double rx = 0, ry = 0, vx = 0, vy = 0;
    RotatePoint(x, y, cx, cy, a, rx, ry);
    RotatePoint(x, y, 0, 0, a, vx, vy);
    const Transform t = Transform::Rotating(cx, cy, a);
    const jwwgaibu::Point p = t.Apply({x, y});
    ASSERT_EQ(p.x, rx);
    ASSERT_EQ(p.y, ry);
    double dx = x, dy = y;
    t.ApplyToVector(dx, dy);
    ASSERT_EQ(dx, vx);
    ASSERT_EQ(dy, vy);
  }
}

// ---- extents against sampled points --------------------------------------------------------

using Samples = std::vector<jwwgaibu::Point>;

void Segment(Samples& s, double x1, double y1, double x2, double y2) {
  for (int i = 0; i <= 16; ++i) {
    const double f = i / 16.0;
    s.push_back({x1 + (x2 - x1) * f, y1 + (y2 - y1) * f});
  }
}

// Points of the arc from `start` along `sweep` (either sign) of an ellipse.
void Arc(Samples& s, double cx, double cy, double r, double he, double ka, double start,
         double sweep) {
  const int n = 720;
  for (int i = 0; i <= n; ++i) {
    const double t = (start + sweep * i / n) * kRad;
    const double u = r * std::cos(t), v = r * he * std::sin(t);
    const double c = std::cos(ka * kRad), sn = std::sin(ka * kRad);
    s.push_back({cx + u * c - v * sn, cy + u * sn + v * c});
  }
}

// The sweep of a round solid: 0 and a turn or more, either sign, are whole.
double SolidSweepOf(double da) { return (da == 0.0 || std::fabs(da) >= 360.0) ? 360.0 : da; }

double ArcSweepOf(double sa, double ea) {
  double d = std::fmod(ea - sa, 360.0);
  if (d < 0) d += 360.0;
  return d < 1e-9 ? 360.0 : d;
}

void TextSamples(Samples& s, const TJwwEntText& t) {
  // The box from the text's own fields: characters of the half-width ranges at mw / 2.
  double full = 0, half = 0;
  for (size_t i = 0; i < t.st.size(); ++i) {
    const char16_t c = t.st[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      ++i;
      ++full;
    } else if ((c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F)) {
      ++half;
    } else {
      ++full;
    }
  }
  const double n = full + half;
  const double w = std::max(0.0, std::fabs(t.mw) * (full + half / 2) + t.md * (n - 1));
  const double h = std::fabs(t.mh);
  const double a = std::atan2(t.y2, t.x2);
  const double dx = std::cos(a), dy = std::sin(a);
  const double ox = t.x1 - (t.cc % 3) * w / 2 * dx + (t.cc / 3) * h / 2 * dy;
  const double oy = t.y1 - (t.cc % 3) * w / 2 * dy - (t.cc / 3) * h / 2 * dx;
  const double xs[4] = {ox, ox + w * dx, ox + w * dx - h * dy, ox - h * dy};
  const double ys[4] = {oy, oy + w * dy, oy + w * dy + h * dx, oy + h * dx};
  for (int k = 0; k < 4; ++k) Segment(s, xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4]);
}

struct Sampler {
  Samples& s;
  void operator()(TJwwEntKind, const TJwwEntLine& r) { Segment(s, r.x1, r.y1, r.x2, r.y2); }
  void operator()(TJwwEntKind, const TJwwEntCircle& r) { Arc(s, r.cx, r.cy, r.cr, 1, 0, 0, 360); }
  void operator()(TJwwEntKind, const TJwwEntArc& r) {
    Arc(s, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, ArcSweepOf(r.sa, r.ea));
  }
  void operator()(TJwwEntKind, const TJwwEntText& r) { TextSamples(s, r); }
  void operator()(TJwwEntKind, const TJwwEntPnt& r) { s.push_back({r.px, r.py}); }
  void operator()(TJwwEntKind, const TJwwEntMark& r) { s.push_back({r.px, r.py}); }
  void operator()(TJwwEntKind k, const TJwwEntDim& r) {
    (*this)(k, r.lin);
    (*this)(k, r.txt);
  }
  void operator()(TJwwEntKind, const TJwwEntBlk& r) { s.push_back({r.px, r.py}); }
  void operator()(TJwwEntKind, const TJwwEntSld2& r) { Segment(s, r.x1, r.y1, r.x2, r.y2); }
  void operator()(TJwwEntKind, const TJwwEntSld3& r) {
    Segment(s, r.x1, r.y1, r.x2, r.y2);
    Segment(s, r.x2, r.y2, r.x3, r.y3);
  }
  void operator()(TJwwEntKind, const TJwwEntSld4& r) {
    Segment(s, r.x1, r.y1, r.x2, r.y2);
    Segment(s, r.x3, r.y3, r.x4, r.y4);
  }
  void operator()(TJwwEntKind kind, const TJwwEntSldC& r) {
    const double sweep = SolidSweepOf(r.da);
    Arc(s, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, sweep);
    if (kind == TJwwEntKind::SolidC && sweep != 360.0) s.push_back({r.cx, r.cy});  // a sector
  }
  void operator()(TJwwEntKind, const TJwwEntSldD& r) {
    const double sweep = SolidSweepOf(r.da);
    Arc(s, r.cx, r.cy, r.cr, r.he, r.ka, r.sa, sweep);
    Arc(s, r.cx, r.cy, r.ri, r.he, r.ka, r.sa, sweep);
  }
};

template <class R>
Samples SamplesOf(TJwwEntKind kind, const R& r) {
  Samples s;
  Sampler{s}(kind, r);
  return s;
}

// Every sample inside the box, and each side of the box within `near` of a sample.
::testing::AssertionResult Holds(const Box& box, const Samples& samples, double scale) {
  if (box.empty()) return ::testing::AssertionFailure() << "empty extent";
  const double inside = 1e-9 * scale;
  Box seen;
  for (const auto& p : samples) {
    if (p.x < box.x1 - inside || p.x > box.x2 + inside || p.y < box.y1 - inside ||
        p.y > box.y2 + inside) {
      return ::testing::AssertionFailure() << "sample " << p.x << ", " << p.y << " outside "
                                           << box.x1 << " " << box.y1 << " " << box.x2 << " "
                                           << box.y2;
    }
    seen.Include(p.x, p.y);
  }
  const double near = 2e-5 * scale;  // a sample every half degree: 1e-5 of the radius apart
  if (seen.x1 > box.x1 + near || seen.x2 < box.x2 - near || seen.y1 > box.y1 + near ||
      seen.y2 < box.y2 - near) {
    return ::testing::AssertionFailure() << "extent " << box.x1 << " " << box.y1 << " " << box.x2
                                         << " " << box.y2 << " larger than the samples "
                                         << seen.x1 << " " << seen.y1 << " " << seen.x2 << " "
                                         << seen.y2;
  }
  return ::testing::AssertionSuccess();
}

double ScaleOf(const Box& b) {
  return std::max({1.0, std::fabs(b.x1), std::fabs(b.x2), std::fabs(b.y1), std::fabs(b.y2),
                   b.x2 - b.x1, b.y2 - b.y1});
}

TEST(GeometryProperties, TheExtentOfATransformedRecordIsTheBoxOfItsPoints) {
  std::vector<int> counts(16, 0);
  Generator g(33);
  for (int sort = 0; sort < 8; ++sort) {
    TJGdata before, after;
    Fill(before, 300 + sort);
    Fill(after, 300 + sort);
    const Transform t = SomeTransform(g, sort);
    jwwgaibu::Apply(t, after);
    std::vector<Samples> images;
    jwwgaibu::ForEachEntity(before, [&](TJwwEntKind kind, const auto& r) {
      Samples s = SamplesOf(kind, r);
      for (auto& p : s) p = t.Apply(p);
      images.push_back(std::move(s));
    });
    size_t i = 0;
    Box whole;
    jwwgaibu::ForEachEntity(after, [&](TJwwEntKind kind, const auto& r) {
      const Box box = jwwgaibu::ExtentOf(kind, r);
      const Samples own = SamplesOf(kind, r);
      const double scale = ScaleOf(box);
      EXPECT_TRUE(Holds(box, own, scale))
          << "transform " << sort << ": " << EntKindName(kind) << " #" << i;
      EXPECT_TRUE(Holds(box, images[i], scale))
          << "transform " << sort << ", images: " << EntKindName(kind) << " #" << i;
      whole.Include(box);
      ++counts[static_cast<size_t>(kind)];
      ++i;
    });
    const Box extent = jwwgaibu::Extent(after);
    EXPECT_EQ(extent.x1, whole.x1);
    EXPECT_EQ(extent.y1, whole.y1);
    EXPECT_EQ(extent.x2, whole.x2);
    EXPECT_EQ(extent.y2, whole.y2);
  }
  std::printf("extents against samples, records per kind: %s\n", CountText(counts).c_str());
}

// ---- written back ----------------------------------------------------------------------------

TEST(GeometryProperties, ATransformedDrawingWrittenWithS_EntAllReadsBackToTheTransformedRecords) {
  std::vector<int> counts(16, 0);
  Generator g(34);
  for (int sort = 0; sort < 8; ++sort) {
    TJGdata jg;
    Fill(jg, 400 + sort, false);
    jg.MojiCode = true;  // UTF-8: the surrogate pairs of the texts survive
    jwwgaibu::Apply(SomeTransform(g, sort), jg);
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    TJGdata back;
    // The writer's own file: what the host would read.
    const std::string file = ::testing::TempDir() + "geometry-written-back.txt";
    ASSERT_TRUE(jg.SaveTempFile(String(file.begin(), file.end())));
    ASSERT_TRUE(back.OpenTempFile(String(file.begin(), file.end())));
    std::remove(file.c_str());
    ExpectSameRecords(Records(jg), Records(back), 1e-13, "transform " + std::to_string(sort),
                      &counts);
  }
  std::printf("written back and read, records per kind: %s\n", CountText(counts).c_str());
}

// ---- drawable values -------------------------------------------------------------------------

// Every value that places a record, written here again (not taken from the library), so that a
// value the library forgets to check is found.
std::vector<double*> Placing(TJwwEntLine& r) { return {&r.x1, &r.y1, &r.x2, &r.y2}; }
std::vector<double*> Placing(TJwwEntCircle& r) { return {&r.cx, &r.cy, &r.cr}; }
std::vector<double*> Placing(TJwwEntArc& r) {
  return {&r.cx, &r.cy, &r.cr, &r.sa, &r.ea, &r.he, &r.ka};
}
std::vector<double*> Placing(TJwwEntText& r) {
  return {&r.x1, &r.y1, &r.x2, &r.y2, &r.mw, &r.mh, &r.md};
}
std::vector<double*> Placing(TJwwEntPnt& r) { return {&r.px, &r.py}; }
std::vector<double*> Placing(TJwwEntMark& r) { return {&r.px, &r.py, &r.bai, &r.ang}; }
// The line's values first, then the text's.
std::vector<double*> Placing(TJwwEntDim& r) {
  std::vector<double*> v = Placing(r.lin);
  for (double* p : Placing(r.txt)) v.push_back(p);
  return v;
}
std::vector<double*> Placing(TJwwEntBlk& r) { return {&r.px, &r.py}; }
std::vector<double*> Placing(TJwwEntSld2& r) { return {&r.x1, &r.y1, &r.x2, &r.y2}; }
std::vector<double*> Placing(TJwwEntSld3& r) {
  return {&r.x1, &r.y1, &r.x2, &r.y2, &r.x3, &r.y3};
}
std::vector<double*> Placing(TJwwEntSld4& r) {
  return {&r.x1, &r.y1, &r.x2, &r.y2, &r.x3, &r.y3, &r.x4, &r.y4};
}
std::vector<double*> Placing(TJwwEntSldC& r) {
  return {&r.cx, &r.cy, &r.cr, &r.he, &r.ka, &r.sa, &r.da};
}
std::vector<double*> Placing(TJwwEntSldD& r) {
  return {&r.cx, &r.cy, &r.cr, &r.he, &r.ka, &r.sa, &r.da, &r.ri};
}

TEST(GeometryProperties, AValueBeyondWhatIsDrawableLeavesItsRecordOutOfEveryExtent) {
  const double inf = std::numeric_limits<double>::infinity();
  const double beyond[] = {std::nextafter(1e300, inf), -1e301, inf, -inf,
                           std::numeric_limits<double>::quiet_NaN()};
  std::vector<int> counts(16, 0);
  TJGdata jg;
  Fill(jg, 500);
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind kind, const auto& original) {
    auto r = original;
    ASSERT_TRUE(jwwgaibu::Drawable(r)) << EntKindName(kind);
    const size_t values = Placing(r).size();
    for (size_t i = 0; i < values; ++i) {
      for (double far : beyond) {
        auto changed = original;
        *Placing(changed)[i] = far;
        const std::string what = std::string(EntKindName(kind)) + " value " + std::to_string(i) +
                                 " = " + std::to_string(far);
        EXPECT_FALSE(jwwgaibu::Drawable(changed)) << what;
        if constexpr (requires { jwwgaibu::HasShape(changed); }) {
          EXPECT_FALSE(jwwgaibu::HasShape(changed)) << what;
        }
        const Box box = jwwgaibu::ExtentOf(kind, changed);
        if constexpr (std::is_same_v<std::decay_t<decltype(original)>, TJwwEntDim>) {
          // A dimension's line stands without its text.
          const Box line = jwwgaibu::Extent(changed.lin);
          EXPECT_TRUE(i < 4 ? box.empty()
                            : box.x1 == line.x1 && box.y1 == line.y1 && box.x2 == line.x2 &&
                                  box.y2 == line.y2)
              << what;
        } else {
          EXPECT_TRUE(box.empty()) << what;
        }
      }
    }
    ++counts[static_cast<size_t>(kind)];
  });
  std::printf("far values, records per kind: %s\n", CountText(counts).c_str());
}

// The limit itself: values up to 1e300 either way are drawable, and so are a second axis and a
// text's width up to it; one step beyond is not.
TEST(GeometryProperties, ValuesUpTo1e300AreDrawableAndSoAreSecondAxesAndTextWidths) {
  const double beyond = std::nextafter(1e300, 2e300);
  TJwwEntLine line;
  line.x1 = -1e300, line.y1 = 1e300;
  EXPECT_TRUE(jwwgaibu::Drawable(line));
  line.x1 = -beyond;
  EXPECT_FALSE(jwwgaibu::Drawable(line));

  struct Axes {
    double cr, he;
    bool drawable;
  };
  for (const Axes& c : {Axes{1e200, 1e100, true}, Axes{1e200, 1.0000001e100, false},
                        Axes{-1e200, -1.0000001e100, false}, Axes{1e300, 1, true}}) {
    TJwwEntArc a;
    a.cr = c.cr, a.he = c.he;
    TJwwEntSldC sc;
    sc.cr = c.cr, sc.he = c.he;
    TJwwEntSldD so;
    so.cr = c.cr, so.he = c.he, so.ri = 1;
    EXPECT_EQ(jwwgaibu::Drawable(a), c.drawable) << c.cr << " x " << c.he;
    EXPECT_EQ(jwwgaibu::Drawable(sc), c.drawable) << c.cr << " x " << c.he;
    EXPECT_EQ(jwwgaibu::Drawable(so), c.drawable) << c.cr << " x " << c.he;
    EXPECT_EQ(jwwgaibu::Extent(a).empty(), !c.drawable);
  }

  struct Width {
    double mw, md;
    const char16_t* st;
    bool drawable;
  };
  for (const Width& c : {Width{1e300, 0, u"ab", true}, Width{1e300, 0, u"abc", false},
                         Width{0, 1e300, u"ab", true}, Width{0, 1e300, u"abc", false},
                         Width{1e300, -1e300, u"\u5BF8\u5BF8", true}}) {
    TJwwEntText t;
    t.mw = c.mw, t.md = c.md, t.mh = 1, t.st = c.st;
    EXPECT_EQ(jwwgaibu::Drawable(t), c.drawable) << c.mw << " " << c.md;
    EXPECT_EQ(jwwgaibu::BoxOfText(t).valid, c.drawable) << c.mw << " " << c.md;
  }
}

}  // namespace
