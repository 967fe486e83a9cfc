// Entity lines for the host: lines and polylines, points and point marks, circles and arcs,
// texts, dimensions and solids. Each operation first checks that its values describe a shape
// and writes nothing when they do not (the rules and their tolerances are in ShapeRules.h);
// values that pass are written exactly as given.
#include <algorithm>
#include <cstddef>

#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"
#include "exchange/ShapeRules.h"

namespace {

using shape_rules::HasNoVisibleCharacter;
using shape_rules::IsMissingRadius;
using shape_rules::IsRingMissing;
using shape_rules::IsZero;
using shape_rules::PointsCoincide;

// The text key of a text entity by its number; every other number is the standard text "ch".
const char16_t* TextKey(int no) {
  static constexpr const char16_t* kKeys[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                              u"cp", u"ct", u"ck", u"cz", u"c2"};
  return (no >= 1 && no <= 9) ? kKeys[no] : kKeys[0];
}

using exchange_lines::OutputLine;

// A keyless line of four numbers: a line entity for the host.
void FourNumberLine(OutputLine& line, double x1, double y1, double x2, double y2) {
  line.Digits(x1);
  line.Float(y1);
  line.Float(x2);
  line.Float(y2);
}

// key x1 y1 x2 y2 "m — the form of texts and dimension texts.
void TextLine(OutputLine& line, double x1, double y1, double x2, double y2, const String& m) {
  for (double v : {x1, y1, x2, y2}) line.Float(v);
  line.Text(u" \"");
  line.Text(m);
}

// The circular solids share one line form: key x y r h ka sa da and a last value, a code for
// sc and se, the inner radius for so and sg.
void CircularSolidLine(OutputLine& line, double x, double y, double r, double h, double ka,
                       double sa, double da) {
  for (double v : {x, y, r, h, ka, sa, da}) line.Float(v);
}

}  // namespace

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
  if (PointsCoincide(x1, y1, x2, y2)) return;
  OutputLine line;
  FourNumberLine(line, x1, y1, x2, y2);
  AppendOutputLine(line.view());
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
  OutputLine line(u"pt");
  line.Float(x);
  line.Float(y);
  AppendOutputLine(line.view());
}

void TJGdata::S_Mark(double x, double y, double bai, double ang, int cod) {
  OutputLine line(u"pt");
  for (double v : {x, y, shape_rules::MarkScale(bai), ang}) line.Float(v);
  line.Int(shape_rules::MarkCode(cod));
  AppendOutputLine(line.view());
}

void TJGdata::S_Circle(double x, double y, double r) {
  if (IsMissingRadius(r)) return;
  OutputLine line(u"ci");
  for (double v : {x, y, r}) line.Float(v);
  AppendOutputLine(line.view());
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
  if (IsMissingRadius(r) || IsZero(h)) return;
  OutputLine line(u"ci");
  for (double v : {x, y, r, sa, ea, h, ka}) line.Float(v);
  AppendOutputLine(line.view());
}

void TJGdata::S_Text(int no, double x1, double y1, double x2, double y2, const String& m) {
  if (IsZero(x2) && IsZero(y2)) return;
  if (HasNoVisibleCharacter(m)) return;
  OutputLine line(TextKey(no));
  TextLine(line, x1, y1, x2, y2, m);
  AppendOutputLine(line.view());
}

void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const String& m) {
  if (PointsCoincide(lx1, ly1, lx2, ly2)) return;
  if (IsZero(tx2) && IsZero(ty2)) return;
  const String t = HasNoVisibleCharacter(m) ? shape_rules::MeasuredLength(lx1, ly1, lx2, ly2) : m;
  SendMem(u"msg");
  OutputLine dimensionLine;
  FourNumberLine(dimensionLine, lx1, ly1, lx2, ly2);
  AppendOutputLine(dimensionLine.view());
  // The text stays on the line of its double quote, where the host's reader looks for it.
  OutputLine textLine(u"cs");
  TextLine(textLine, tx1, ty1, tx2, ty2, t);
  AppendOutputLine(textLine.view());
}

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
  if (PointsCoincide(x1, y1, x2, y2)) return;
  OutputLine line(u"sl");
  for (double v : {x1, y1, x2, y2}) line.Float(v);
  AppendOutputLine(line.view());
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (PointsCoincide(x1, y1, x2, y2) || PointsCoincide(x2, y2, x3, y3) ||
      PointsCoincide(x3, y3, x1, y1)) {
    return;
  }
  OutputLine line(u"sl");
  for (double v : {x1, y1, x2, y2, x3, y3}) line.Float(v);
  AppendOutputLine(line.view());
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
    OutputLine line(u"sl");
    for (double v : {x1, y1, x2, y2, x3, y3, x4, y4}) line.Float(v);
    AppendOutputLine(line.view());
  }
}

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
  if (IsMissingRadius(r) || IsZero(h) || !shape_rules::IsSolidCCode(cod)) return;
  OutputLine line(u"sc");
  CircularSolidLine(line, x, y, r, h, ka, sa, da);
  line.Int(cod);
  AppendOutputLine(line.view());
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
  if (IsMissingRadius(r) || IsZero(h) || !shape_rules::IsSolidECode(cod)) return;
  OutputLine line(u"se");
  CircularSolidLine(line, x, y, r, h, ka, sa, da);
  line.Int(cod);
  AppendOutputLine(line.view());
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (IsRingMissing(r, h, ri)) return;
  OutputLine line(u"so");
  CircularSolidLine(line, x, y, r, h, ka, sa, da);
  line.Float(ri);
  AppendOutputLine(line.view());
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
  if (IsRingMissing(r, h, ri)) return;
  OutputLine line(u"sg");
  CircularSolidLine(line, x, y, r, h, ka, sa, da);
  line.Float(ri);
  AppendOutputLine(line.view());
}
