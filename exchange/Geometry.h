// What the records of a drawing mean as geometry: moving, turning, scaling and mirroring them,
// their extents, the box of a text and the points of arcs. Everything a transform needs to know
// about where a record lies is answered here, and the picture of a drawing answers it the same
// way.
//
// A whole drawing:
//
//   jwwgaibu::Move(jg, 10, 0);              // every record 10 to the right
//   jwwgaibu::Rotate(jg, 0, 0, 90);         // a quarter turn about 0, 0, counter-clockwise
//   jwwgaibu::Scale(jg, 0, 0, 2);           // twice the size about 0, 0
//   jwwgaibu::Mirror(jg, 0, 0, 0, 1);       // about the line through 0, 0 and 0, 1 (x = 0)
//   jwwgaibu::Box box = jwwgaibu::Extent(jg);
//
// One record: jwwgaibu::Apply(jwwgaibu::Transform::Rotating(0, 0, 90), jg.EntArc[0]).
//
// Conventions (the reference for transform writers states each with an example):
//
// - Angles are degrees, counter-clockwise, y upward.
// - Arcs and round solids are elliptic: centre (cx, cy), radius r, flatness he (the second axis
//   is r * he; 1 for a circle), tilt ka (of the first axis). Their angles are angles of the
//   ellipse's parameter, not angles seen from the centre: the point at angle t is the centre plus
//   (r cos t, r he sin t) turned by ka. For a circle both are the same. The parameter was chosen
//   because it is what the host's tilt and flatness describe (a circle squeezed along one axis,
//   then turned), so a squeezed quarter arc stays a quarter arc. Moving, turning, scaling and
//   mirroring do not depend on this choice (an angle of either kind is carried along the same
//   way); extents and points on arcs do.
// - An arc runs counter-clockwise from sa to ea; equal angles (modulo 360) are the whole
//   ellipse. A round solid (sc, se, so, sg) starts at sa and sweeps da: a negative da runs
//   clockwise, and a sweep of 0 or of a full turn or more, either sign, is the whole disk or
//   ring.
// - A circular arc or round solid (he exactly 1) takes a turn into its angles and keeps its tilt;
//   any other takes it into its tilt and keeps its angles. Angles that change are brought into
//   0 <= a < 360.
// - A text's start point (x1, y1) is its base point; (x2, y2) is its direction as a vector of any
//   length (the drawing command writes length 10; no direction reads as angle 0). Its box runs
//   along the direction for the text's width and across it for its height |mh|. The base-point
//   code cc places the box about the start point: 0 lower left (as the drawing command's
//   texts), 1 lower centre, 2 lower right, 3 middle left, 4 centre, 5 middle right, 6 upper left,
//   7 upper centre, 8 upper right; any other code counts as 0.
// - A text's width: each half-width character (U+0020..U+007E, U+FF61..U+FF9F) advances |mw| / 2,
//   every other character |mw| (a surrogate pair is one character), and the spacing md stands
//   between neighbours; a width below 0 counts as 0.
// - A mark is drawn at its point, turned by ang, at the size |bai| (0 counts as 1). Its extent is
//   its point: the glyph's size belongs to the screen. Scaling multiplies bai (its sign kept).
// - A block insertion has a position only: it moves with it, and its block keeps its size and
//   direction (the block is the host's).
// - Mirroring keeps texts readable: the text fills the mirrored box and keeps its base-point
//   code, so its start point is where that code lies on the mirrored box. It runs along the
//   mirror of its direction or along that reversed: a text that read upright (direction in
//   (-90, 90] degrees) takes the one that reads upright (60 about a vertical line gives -60, 45
//   gives -45); any other takes the one nearer its old direction, the mirror when both are as
//   near (135 about a vertical line gives 45). A direction within 1e-12 of its length from the
//   vertical counts as vertical. Mirrored twice, a record comes back as it was, but a text that
//   did not read upright and that the first mirror made upright stays upright, in its own box.
//   A mark's angle and an ellipse's tilt become their mirror images (2 * line angle - angle);
//   arcs and round solids keep their side (an arc stays counter-clockwise from sa to ea, a
//   solid's sweep changes sign).
// - Scaling multiplies lengths by |factor| (radii, text sizes, mark scales); a negative factor
//   also turns half a turn. A text whose size changes becomes character kind 0 (free size), so
//   that its new size is written with it.
// - Values are drawable when finite and at most 1e300 in magnitude: sums and spans of a few of
//   them stay finite. A record is drawable when every value that places it is, and so are the
//   second axis of its ellipse (r * he) and the width of its text.
// - A whole drawing's transform (Move, Rotate, Scale, Mirror, Apply to a TJGdata) is done
//   whole or not at all: it changes nothing and answers false when one of its own values is not
//   finite, or when it would turn a drawable record into one that is not (a value beyond 1e300,
//   an infinity, a NaN), so that no answer carries INF or NAN the user never typed. A record
//   that was not drawable before is carried along as any other and never refuses the transform.
//   One record's Apply does no such test.
// - A missing shape has no extent: a record that is not drawable, a radius of at most 1e-10
//   (negative ones included), a flatness of magnitude at most 1e-10, and a ring (so, sg) whose
//   inner radius is at most 1e-10 or not below the radius.
#pragma once

#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

#include "exchange/EntKind.h"
#include "exchange/JwwGaibu.h"

namespace jwwgaibu {

struct Point {
  double x = 0.0, y = 0.0;
};

// An extent: x1 <= x2 and y1 <= y2, unless empty().
struct Box {
  double x1 = std::numeric_limits<double>::infinity();
  double y1 = std::numeric_limits<double>::infinity();
  double x2 = -std::numeric_limits<double>::infinity();
  double y2 = -std::numeric_limits<double>::infinity();

  bool empty() const { return !(x1 <= x2 && y1 <= y2); }
  void Include(double x, double y) {
    if (x < x1) x1 = x;
    if (x > x2) x2 = x;
    if (y < y1) y1 = y;
    if (y > y2) y2 = y;
  }
  void Include(const Box& b) {
    if (b.empty()) return;
    Include(b.x1, b.y1);
    Include(b.x2, b.y2);
  }
};

// A move, a turn about a point, a uniform scaling about a point, or a mirror about a line.
class Transform {
 public:
  static Transform Moving(double dx, double dy);
  // Points turn with RotatePoint (MyFunc.h), as the drawing command turns them.
  static Transform Rotating(double cx, double cy, double degrees);
  static Transform Scaling(double cx, double cy, double factor);
  // About the line through (x1, y1) and (x2, y2); two equal points give no line and leave every
  // record as it is.
  static Transform Mirroring(double x1, double y1, double x2, double y2);

  Point Apply(Point p) const;
  void ApplyToPoint(double& x, double& y) const;
  // A direction vector: turned (or mirrored), never scaled.
  void ApplyToVector(double& x, double& y) const;
  // An angle of a direction (a mark's angle, an ellipse's tilt), in 0..360.
  double ApplyToAngle(double degrees) const;
  // The factor of lengths (>= 0).
  double Stretch() const;
  bool Mirrors() const { return kind_ == Kind::Mirror; }
  // The turn of directions in degrees (no mirror).
  double Turn() const;
  // The angle of the mirror line in degrees (a mirror).
  double MirrorAngle() const { return angle_; }
  // Whether every value the transform was made from is finite.
  bool Finite() const { return finite_; }

 private:
  enum class Kind { Identity, Move, Rotate, Scale, Mirror };
  Kind kind_ = Kind::Identity;
  double x_ = 0.0, y_ = 0.0;  // the move, the centre, or a point of the mirror line
  double angle_ = 0.0;        // the turn, or the angle of the mirror line
  double factor_ = 1.0;       // the scale factor
  double ux_ = 1.0, uy_ = 0.0;  // the mirror line's unit direction
  // The turn's cosine and sine as RotatePoint takes them, once for every point.
  long double cos_ = 1.0L, sin_ = 0.0L;
  bool finite_ = true;
};

// One record. The order list, curve numbers and attributes stay as they are.
void Apply(const Transform& t, TJwwEntLine& r);
void Apply(const Transform& t, TJwwEntCircle& r);
void Apply(const Transform& t, TJwwEntArc& r);
void Apply(const Transform& t, TJwwEntText& r);
void Apply(const Transform& t, TJwwEntPnt& r);
void Apply(const Transform& t, TJwwEntMark& r);
void Apply(const Transform& t, TJwwEntDim& r);
void Apply(const Transform& t, TJwwEntBlk& r);  // its position only
void Apply(const Transform& t, TJwwEntSld2& r);
void Apply(const Transform& t, TJwwEntSld3& r);
void Apply(const Transform& t, TJwwEntSld4& r);
void Apply(const Transform& t, TJwwEntSldC& r);
void Apply(const Transform& t, TJwwEntSldD& r);
// Every stored record of every list (the entries in use); the order list, the counts and the
// curve numbers stay, and so do the indicated points, the area and the header values.
// Returns true when done. Returns false, and changes nothing, when a value of the transform
// itself is not finite, or when it would make a drawable record undrawable (see "A whole
// drawing's transform" above); records that were not drawable before do not count.
bool Apply(const Transform& t, TJGdata& jg);

// The whole drawing moved, turned, scaled or mirrored: true when done, false when nothing was
// changed because the result would not be drawable (Apply above).
bool Move(TJGdata& jg, double dx, double dy);
bool Rotate(TJGdata& jg, double cx, double cy, double degrees);
bool Scale(TJGdata& jg, double cx, double cy, double factor);
bool Mirror(TJGdata& jg, double x1, double y1, double x2, double y2);

// An ellipse as arcs and round solids give it.
struct Ellipse {
  double cx = 0.0, cy = 0.0, r = 0.0, flat = 1.0, tilt = 0.0;
};
Ellipse EllipseOf(const TJwwEntArc& a);
Ellipse EllipseOf(const TJwwEntSldC& s);
Ellipse EllipseOf(const TJwwEntSldD& s);        // the outer edge
Ellipse InnerEllipseOf(const TJwwEntSldD& s);   // the inner edge (radius ri)

// The point at parameter angle `t` (degrees).
Point PointOnEllipse(const Ellipse& e, double t);
Point ArcStart(const TJwwEntArc& a);
Point ArcEnd(const TJwwEntArc& a);
Point ArcPointAt(const TJwwEntArc& a, double t);

// The counter-clockwise sweep of an arc from sa to ea, in (0, 360]: 360 for equal angles.
double ArcSweep(double sa, double ea);

// Where a round solid's edge starts and how far it runs counter-clockwise (0 < sweep <= 360).
struct SolidSweep {
  double start = 0.0, sweep = 360.0;
  bool whole = true;
};
SolidSweep SweepOf(double sa, double da);

// The extent of the arc of `e` from `start` along `sweep` degrees (counter-clockwise): its ends
// and the points where it turns in x or y.
Box ArcExtent(const Ellipse& e, double start, double sweep);

// The largest magnitude of a drawable value.
constexpr double kLargestDrawable = 1e300;

// The extents' and the picture's rule for values: finite and within kLargestDrawable of 0.
bool Drawable(double v);

// Whether every value that places the record is drawable (see above). A record that is not is
// left out of extents and pictures. A dimension is drawable when its line and its text are; its
// line alone still stands when only its text is not.
bool Drawable(const TJwwEntLine& r);
bool Drawable(const TJwwEntCircle& r);
bool Drawable(const TJwwEntArc& r);
bool Drawable(const TJwwEntText& r);
bool Drawable(const TJwwEntPnt& r);
bool Drawable(const TJwwEntMark& r);
bool Drawable(const TJwwEntDim& r);
bool Drawable(const TJwwEntBlk& r);
bool Drawable(const TJwwEntSld2& r);
bool Drawable(const TJwwEntSld3& r);
bool Drawable(const TJwwEntSld4& r);
bool Drawable(const TJwwEntSldC& r);
bool Drawable(const TJwwEntSldD& r);

// Whether a drawable record describes a shape (see "missing shape" above): circles, arcs and
// round solids may be drawable and still have none; records of the other kinds have a shape
// whenever they are drawable.
bool HasShape(const TJwwEntCircle& c);
bool HasShape(const TJwwEntArc& a);
bool HasShape(const TJwwEntSldC& s);
bool HasShape(const TJwwEntSldD& s);

// The box of a text. Corners: lower left, lower right, upper right, upper left, as read along
// the text; `angle` is its direction in degrees. `valid` is false when the text is not drawable.
struct TextBox {
  bool valid = false;
  double width = 0.0, height = 0.0, angle = 0.0;
  Point corner[4];
};
TextBox BoxOfText(const TJwwEntText& t);
// Each character of a text in turn, as the width rule counts them: `each(begin, count, half)`
// with its first code unit, its count of code units and whether it is half width (what
// IsHalfWidthChar says of it alone: U+0020..U+007E, U+FF61..U+FF9F). A surrogate pair is one
// character, of full width.
template <class Each>
void ForEachCharacter(std::u16string_view text, Each&& each) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size();
    const bool half = (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
    each(i, pair ? size_t{2} : size_t{1}, half);
    if (pair) ++i;
  }
}
// The width of the text along its direction (the rule above).
double TextWidth(const TJwwEntText& t);
// Each character's start along the base line from the box's left end, and its advance.
struct TextCharacters {
  std::vector<double> start, advance;
};
TextCharacters CharactersOfText(const TJwwEntText& t);
// The base-point code's place on the box: column 0 left .. 2 right, row 0 bottom .. 2 top.
int BasePointColumn(int cc);
int BasePointRow(int cc);

// Extents. Missing shapes give an empty box. A sector (sc) holds its centre unless it is whole;
// a band (se) is its arc; a ring (so, sg) is bounded by its outer and inner arcs; a dimension is
// its line and its text's box, or nothing when its line is not drawable.
Box Extent(const TJwwEntLine& r);
Box Extent(const TJwwEntCircle& r);
Box Extent(const TJwwEntArc& r);
Box Extent(const TJwwEntText& r);
Box Extent(const TJwwEntPnt& r);
Box Extent(const TJwwEntMark& r);
Box Extent(const TJwwEntDim& r);
Box Extent(const TJwwEntBlk& r);
Box Extent(const TJwwEntSld2& r);
Box Extent(const TJwwEntSld3& r);
Box Extent(const TJwwEntSld4& r);
Box Extent(const TJwwEntSldC& r, TJwwEntKind kind = TJwwEntKind::SolidC);
Box Extent(const TJwwEntSldD& r);
// The extent of a record handed by the walk (EntWalk.h), whatever its kind.
template <class Record>
Box ExtentOf(TJwwEntKind kind, const Record& r) {
  if constexpr (std::is_same_v<Record, TJwwEntSldC>) {
    return Extent(r, kind);
  } else {
    return Extent(r);
  }
}
// The extent of every entity of the order list (block insertions by their position).
Box Extent(const TJGdata& jg);

}  // namespace jwwgaibu
