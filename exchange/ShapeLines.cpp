// Entity lines for the host: lines and polylines, points and point marks, circles and arcs,
// texts, dimensions and solids. Each operation first checks that its values describe a shape
// and writes nothing when they do not; values that pass are written exactly as given.
//
// Two tolerances are in play: points coincide when both coordinate differences are strictly
// below 1e-10, while a single value (a direction, a flatness) counts as zero, and a radius as
// missing, when it is at most 1e-10. A difference of exactly 1e-10 thus keeps two points apart.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"

namespace {

constexpr double kTolerance = 1e-10;

bool PointsCoincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kTolerance && std::fabs(y1 - y2) < kTolerance;
}

bool IsZero(double v) { return std::fabs(v) <= kTolerance; }

bool IsMissingRadius(double r) { return r <= kTolerance; }

// A text that the host would show as nothing: blanks and control characters only.
bool HasNoVisibleCharacter(const String& m) { return RemoveBlanks(m).empty(); }

// The text key of a text entity by its number; every other number is the standard text "ch".
const char16_t* TextKey(int no) {
  static constexpr const char16_t* kKeys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                              u"cp", u"ct", u"ck", u"cz", u"c2"};
  return (no >= 1 && no <= 9) ? kKeys[no] : kKeys[0];
}

// A keyless line of four numbers: a line entity for the host.
String FourNumberLine(double x1, double y1, double x2, double y2) {
  String line = FloatToText(x1);
  exchange_lines::AppendFloat(line, y1);
  exchange_lines::AppendFloat(line, x2);
  exchange_lines::AppendFloat(line, y2);
  return line;
}

// key x1 y1 x2 y2 "m — the form of texts and dimension texts.
String TextLine(const char16_t* key, double x1, double y1, double x2, double y2,
                const String& m) {
  String line = key;
  exchange_lines::AppendFloat(line, x1);
  exchange_lines::AppendFloat(line, y1);
  exchange_lines::AppendFloat(line, x2);
  exchange_lines::AppendFloat(line, y2);
  line += u" \"";
  line += m;
  return line;
}

// The measured length of a dimension line as its text. It is rounded to the nearest multiple
// of 1e-10 in extended precision, so that rounding noise of the distance (99.99999999999999
// for 100) does not show in the text.
String MeasuredLength(double lx1, double ly1, double lx2, double ly2) {
  const double d = PointDistance(lx1, ly1, lx2, ly2);
  const long double steps = std::trunc(static_cast<long double>(d) / 1e-10L + 0.5L);
  const double rounded = static_cast<double>(steps * 1e-10L);
  return FloatToText(rounded);
}

// The circular solids share one line form: key x y r h ka sa da and a last value.
String CircularSolidLine(const char16_t* key, double x, double y, double r, double h, double ka,
                         double sa, double da) {
  String line = key;
  for (double v : {x, y, r, h, ka, sa, da}) exchange_lines::AppendFloat(line, v);
  return line;
}

bool IsRingMissing(double r, double h, double ri) {
  return IsMissingRadius(r) || IsMissingRadius(ri) || ri >= r - kTolerance || IsZero(h);
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (PointsCoincide(x1, y1, x2, y2)) return;
  SendMem(FourNumberLine(x1, y1, x2, y2));
}

void TJGdata::S_PLineStart() { SendMem(u"pl"); }

void TJGdata::S_PLineEnd() { SendMem(u"#"); }

void TJGdata::S_PLineReset() {
  t_PLineN = 0;
  t_PLine.clear();
}

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
  t_PLineN = t_PLineN + 1;
  t_PLine.resize(static_cast<std::size_t>(t_PLineN));
  t_PLine.back() = TJwwPLine{px1, py1, px2, py2};
}

void TJGdata::S_PLine() {
  // t_PLineN is public; never read past the segments actually held.
  const int n = static_cast<int>(std::min(static_cast<std::size_t>(std::max(t_PLineN, 0)),
                                          t_PLine.size()));
  if (n <= 0) return;
  if (n == 1) {
    const TJwwPLine& p = t_PLine[0];
    S_Line(p.x1, p.y1, p.x2, p.y2);
    return;
  }
  S_PLineStart();
  for (int i = 0; i < n; ++i) {
    const TJwwPLine& p = t_PLine[static_cast<std::size_t>(i)];
    S_Line(p.x1, p.y1, p.x2, p.y2);
  }
  S_PLineEnd();
}

void TJGdata::S_Ten(double x, double y) {
  String line = u"pt";
  exchange_lines::AppendFloat(line, x);
  exchange_lines::AppendFloat(line, y);
  SendMem(line);
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int cod) {
  // Codes outside the host's range -7..11 become -3; a scale of zero, which would draw no mark,
  // becomes 1.
  if (cod < -7 || cod > 11) cod = -3;
  if (IsZero(bai)) bai = 1.0;
  String line = u"pt";
  for (double v : {x, y, bai, ang}) exchange_lines::AppendFloat(line, v);
  exchange_lines::AppendInt(line, cod);
  SendMem(line);
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (IsMissingRadius(r)) return;
  String line = u"ci";
  for (double v : {x, y, r}) exchange_lines::AppendFloat(line, v);
  SendMem(line);
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (IsMissingRadius(r) || IsZero(h)) return;
  String line = u"ci";
  for (double v : {x, y, r, sa, ea, h, ka}) exchange_lines::AppendFloat(line, v);
  SendMem(line);
}

void TJGdata::S_Text(int no, double x1, double y1, double x2, double y2, const String& m) {
  if (IsZero(x2) && IsZero(y2)) return;
  if (HasNoVisibleCharacter(m)) return;
  SendMem(TextLine(TextKey(no), x1, y1, x2, y2, m));
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const String& m) {
  if (PointsCoincide(lx1, ly1, lx2, ly2)) return;
  if (IsZero(tx2) && IsZero(ty2)) return;
  const String t = HasNoVisibleCharacter(m) ? MeasuredLength(lx1, ly1, lx2, ly2) : m;
  SendMem(u"msg");
  SendMem(FourNumberLine(lx1, ly1, lx2, ly2));
  // The text stays on the line of its double quote, where the host's reader looks for it.
  SendMem(TextLine(u"cs", tx1, ty1, tx2, ty2, t));
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (PointsCoincide(x1, y1, x2, y2)) return;
  String line = u"sl";
  for (double v : {x1, y1, x2, y2}) exchange_lines::AppendFloat(line, v);
  SendMem(line);
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (PointsCoincide(x1, y1, x2, y2) || PointsCoincide(x2, y2, x3, y3) ||
      PointsCoincide(x3, y3, x1, y1)) {
    return;
  }
  String line = u"sl";
  for (double v : {x1, y1, x2, y2, x3, y3}) exchange_lines::AppendFloat(line, v);
  SendMem(line);
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4) {
  // A quadrilateral that has lost a corner is the triangle that remains; one whose diagonal
  // has collapsed covers no area.
  if (PointsCoincide(x1, y1, x2, y2)) {
    S_Solid3(x1, y1, x3, y3, x4, y4);
  } else if (PointsCoincide(x1, y1, x3, y3)) {
    return;
  } else if (PointsCoincide(x1, y1, x4, y4)) {
    S_Solid3(x1, y1, x2, y2, x3, y3);
  } else if (PointsCoincide(x2, y2, x3, y3)) {
    S_Solid3(x1, y1, x2, y2, x4, y4);
  } else if (PointsCoincide(x2, y2, x4, y4)) {
    return;
  } else if (PointsCoincide(x3, y3, x4, y4)) {
    S_Solid3(x1, y1, x2, y2, x3, y3);
  } else {
    String line = u"sl";
    for (double v : {x1, y1, x2, y2, x3, y3, x4, y4}) exchange_lines::AppendFloat(line, v);
    SendMem(line);
  }
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
  if (IsMissingRadius(r) || IsZero(h)) return;
  if (cod != 0 && cod != 5 && cod != 100 && cod != -1) return;
  String line = CircularSolidLine(u"sc", x, y, r, h, ka, sa, da);
  exchange_lines::AppendInt(line, cod);
  SendMem(line);
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
  if (IsMissingRadius(r) || IsZero(h)) return;
  if (cod != 0 && cod != 100) return;
  String line = CircularSolidLine(u"se", x, y, r, h, ka, sa, da);
  exchange_lines::AppendInt(line, cod);
  SendMem(line);
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (IsRingMissing(r, h, ri)) return;
  String line = CircularSolidLine(u"so", x, y, r, h, ka, sa, da);
  exchange_lines::AppendFloat(line, ri);
  SendMem(line);
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (IsRingMissing(r, h, ri)) return;
  String line = CircularSolidLine(u"sg", x, y, r, h, ka, sa, da);
  exchange_lines::AppendFloat(line, ri);
  SendMem(line);
}
