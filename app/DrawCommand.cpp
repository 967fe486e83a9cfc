// The drawing commands "/R1" to "/R5": the values the user typed at the host's prompts become
// one shape in the output line list, after the drawing's current attributes. Typed points are
// in the drawing's rotated axis system; a value beginning with "@" is relative to a base point.
#include <array>
#include <cmath>
#include <vector>

#include "app/Unit1.h"
#include "platform/System.h"

namespace {

constexpr const char16_t* kAccepted = u"hr";
constexpr const char16_t* kRejected = u"h/m726.bat";
constexpr const char16_t* kZero = u"0.0";

struct DrawMode {
  const char16_t* name;
  int number;
  std::vector<String> defaults;  // one per value, in order
};

const std::array<DrawMode, 5>& DrawModes() {
  static const std::array<DrawMode, 5> kModes = {{
      {u"/R1", 1, {kZero, kZero, kZero, kZero}},
      {u"/R2", 2, {kZero, kZero, kZero}},
      {u"/R3", 3, {kZero, kZero, kZero, kZero, kZero}},
      {u"/R4", 4, {kZero, kZero, String()}},
      {u"/R5", 5, {kZero, kZero, String(), String()}},
  }};
  return kModes;
}

const DrawMode* FindMode(const String& name) {
  for (const DrawMode& mode : DrawModes()) {
    if (name == mode.name) return &mode;
  }
  return nullptr;
}

// The mode's values from the arguments after the switch. A point typed as "@" alone arrives as
// one argument where two were expected, so everything after it has come one place early and is
// moved back, its Y becoming 0.
std::vector<String> CollectValues(const DrawMode& mode, const std::vector<String>& args) {
  std::vector<String> values = mode.defaults;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i + 1 < args.size()) values[i] = args[i + 1];
  }
  if (values[0] == u"@") {
    for (std::size_t i = values.size() - 1; i >= 2; --i) values[i] = values[i - 1];
    values[1] = kZero;
  }
  // The line's end point typed as "@" alone has no Y after it: there is nothing to move back.
  if (mode.number == 1 && values[2] == u"@") values[3] = kZero;
  return values;
}

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// A typed offset added to a far-away base can leave the range of a double; such a point would
// reach the host as INF and stay in the settings file as the last point, so it makes no shape.
bool IsFinite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The typed point: the offset (x, y) turned by the axis angle, added to 0, 0 or, after "@", to
// the base point. "@" alone is the base point itself.
Point ReadTypedPoint(String xText, const String& yText, Point base, double axisAngle) {
  Point point;
  if (TextMid(xText, 0, 1) == u"@") {
    point = base;
    xText = TextFrom(xText, 1);
  }
  if (!xText.empty()) {
    double rx = 0.0;
    double ry = 0.0;
    RotatePoint(StrToFloatZero(xText), StrToFloatZero(yText), 0.0, 0.0, axisAngle, rx, ry);
    point.x = static_cast<double>(static_cast<long double>(point.x) + rx);
    point.y = static_cast<double>(static_cast<long double>(point.y) + ry);
  }
  return point;
}

}  // namespace

void TForm1::RunDrawCommand() {
  JG->S_LGrp(JG->CurLGrp);
  JG->S_Lay(JG->CurLay);
  JG->S_Col(JG->CurCol, 0);
  JG->S_Ltp(JG->CurLtp, 0);
  JG->S_Wid(JG->CurWid);

  const std::vector<String>& args = platform::CommandLineArguments();
  const DrawMode* mode = args.empty() ? nullptr : FindMode(args[0]);
  if (mode == nullptr) return;
  const std::vector<String> v = CollectValues(*mode, args);
  const double axis = JG->Jikukaku;
  const Point p = ReadTypedPoint(v[0], v[1], Point{LastPx, LastPy}, axis);

  auto accept = [this, p] {
    LastPx = p.x;
    LastPy = p.y;
  };
  bool accepted = false;
  switch (IsFinite(p) ? mode->number : 0) {
    case 1: {
      const Point end = ReadTypedPoint(v[2], v[3], p, axis);
      if (!IsFinite(end) || SamePoint(p.x, p.y, end.x, end.y)) break;
      LastPx = end.x;
      LastPy = end.y;
      JG->S_Line(p.x, p.y, end.x, end.y);
      accepted = true;
      break;
    }
    case 2: {
      const double r = StrToFloatZero(v[2]);
      if (r <= 1e-10) break;
      accept();
      JG->S_Circle(p.x, p.y, r);
      accepted = true;
      break;
    }
    case 3: {
      const double r = StrToFloatZero(v[2]);
      const double sa = NormalizeAngle(StrToFloatZero(v[3]));
      const double ea = NormalizeAngle(StrToFloatZero(v[4]));
      if (r <= 1e-10 || SameFloat(sa, ea)) break;
      accept();
      JG->S_Arc(p.x, p.y, r, sa, ea, 1.0, 0.0);
      accepted = true;
      break;
    }
    case 4: {
      if (v[2].empty()) break;
      const int kind = StrToIntZero(v[2]);
      if (kind < 0 || kind > 7) break;
      accept();
      if (kind == 0) {
        JG->S_Ten(p.x, p.y);
      } else {
        JG->S_Mark(p.x, p.y, 1.0, 0.0, -kind);
      }
      accepted = true;
      break;
    }
    case 5: {
      if (RemoveBlanks(v[3]).empty()) break;
      const double angle = static_cast<double>(static_cast<long double>(StrToFloatZero(v[2])) /
                                               180.0L * 3.14159265358979L);
      const double dx = static_cast<double>(std::cos(static_cast<long double>(angle)) * 10.0L);
      const double dy = static_cast<double>(std::sin(static_cast<long double>(angle)) * 10.0L);
      accept();
      JG->S_Text(0, p.x, p.y, dx, dy, v[3]);
      accepted = true;
      break;
    }
    default:
      break;
  }
  JG->SendMem(accepted ? kAccepted : kRejected);
}
