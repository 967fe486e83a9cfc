// One element per entity. Sizes that belong to the screen rather than to the drawing (the dot of
// a point, the glyph of a mark, the marker and name of a block, the width of a solid line) are
// in pixels; everything else is in drawing units mapped through the frame.
#include "preview/EntityPainter.h"

#include <cmath>
#include <initializer_list>

#include "common/MyFunc.h"
#include "exchange/EntityKinds.h"
#include "preview/EllipseArc.h"
#include "preview/EntityStyle.h"
#include "preview/SvgFormat.h"

namespace preview {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;
constexpr double kPointRadius = 2.0;     // pixels
constexpr double kMarkSize = 6.0;        // pixels per glyph unit at scale 1
constexpr double kBlockMarker = 5.0;     // pixels from the insertion point to a corner
constexpr double kBlockNameSize = 12.0;  // pixels
constexpr double kSolidLine = 3.0;       // pixels: the width of a two-point solid and of se

bool AllDrawable(std::initializer_list<double> values) {
  for (double v : values) {
    if (!Drawable(v)) return false;
  }
  return true;
}

template <class List>
const auto* Entry(const List& list, int count, int index) {
  using Record = typename List::value_type;
  if (index < 0 || index >= count || static_cast<size_t>(index) >= list.size()) {
    return static_cast<const Record*>(nullptr);
  }
  return &list[static_cast<size_t>(index)];
}

void Attr(std::string& out, const char* name, const std::string& value) {
  out += ' ';
  out += name;
  out += "=\"";
  out += value;
  out += '"';
}

void Attr(std::string& out, const char* name, double value) { Attr(out, name, Number(value)); }

// stroke="#rrggbb", and the dash pattern of the line type when it has one.
void Stroke(std::string& out, const std::string& colour, int lineType) {
  Attr(out, "stroke", colour);
  const std::string dash = DashArray(lineType);
  if (!dash.empty()) Attr(out, "stroke-dasharray", dash);
}

std::string StrokedClass(const char* kind, int lineType) {
  return std::string(kind) + " line-type-" + std::to_string(lineType);
}

// The advance of a text in drawing units: full-width characters take the character width,
// half-width ones half of it, and the spacing stands between neighbours.
double TextAdvance(const TJwwEntText& t) {
  int full = 0, half = 0;
  for (size_t i = 0; i < t.st.size(); ++i) {
    const char16_t c = t.st[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.st.size()) ++i;  // one character, full width
    if (IsHalfWidthChar(String(1, c))) {
      ++half;
    } else {
      ++full;
    }
  }
  const int n = full + half;
  if (n == 0) return 0.0;
  return std::fabs(t.mw) * (full + 0.5 * half) + t.md * (n - 1);
}

std::string FontFamily(const String& font) {
  // The name goes into a CSS string: its quote and backslash are escaped there, then the whole
  // value is escaped for XML.
  String quoted;
  for (char16_t c : font) {
    if (c == u'\'' || c == u'\\') quoted += u'\\';
    quoted += c;
  }
  if (font.empty()) return "sans-serif";
  return "'" + XmlText(quoted) + "', sans-serif";
}

}  // namespace

void EntityPainter::Paint(int position, std::string& out) {
  if (position < 0 || position >= jg_.EntN || static_cast<size_t>(position) >= jg_.EntNo.size()) {
    return;
  }
  const TJwwEntNo entry = jg_.EntNo[static_cast<size_t>(position)];
  const double s = frame_.Scale();

  auto text = [&](const TJwwEntText& t, const char* kind) {
    if (!AllDrawable({t.x1, t.y1, t.x2, t.y2, t.mw, t.mh, t.md})) return;
    const double angle = (t.x2 == 0.0 && t.y2 == 0.0) ? 0.0 : std::atan2(t.y2, t.x2) / kRad;
    const double advance = TextAdvance(t);
    const double height = std::fabs(t.mh);
    const double c = std::cos(angle * kRad), sn = std::sin(angle * kRad);
    if (frame_.Measuring()) {
      frame_.Map(t.x1, t.y1);
      frame_.Map(t.x1 + advance * c, t.y1 + advance * sn);
      frame_.Map(t.x1 - height * sn, t.y1 + height * c);
      frame_.Map(t.x1 + advance * c - height * sn, t.y1 + advance * sn + height * c);
      return;
    }
    const PixelPoint p = frame_.Map(t.x1, t.y1);
    out += "<text";
    Attr(out, "class", std::string(kind) + " base-point-" + std::to_string(t.cc));
    Attr(out, "x", p.x);
    Attr(out, "y", p.y);
    if (angle != 0.0) {
      Attr(out, "transform",
           "rotate(" + Number(-angle) + " " + Number(p.x) + " " + Number(p.y) + ")");
    }
    Attr(out, "font-family", FontFamily(t.fo));
    Attr(out, "font-size", height * s);
    if (advance > 0.0) {
      Attr(out, "textLength", advance * s);
      Attr(out, "lengthAdjust", "spacingAndGlyphs");
    }
    Attr(out, "fill", CodeColour(jg_, t.att.Col));
    Attr(out, "stroke", "none");
    out += " xml:space=\"preserve\">" + XmlText(t.st) + "</text>\n";
  };

  auto line = [&](double x1, double y1, double x2, double y2, const std::string& cls,
                  const std::string& colour, int lineType, double width) {
    if (!AllDrawable({x1, y1, x2, y2})) return;
    const PixelPoint a = frame_.Map(x1, y1), b = frame_.Map(x2, y2);
    out += "<line";
    Attr(out, "class", cls);
    Attr(out, "x1", a.x);
    Attr(out, "y1", a.y);
    Attr(out, "x2", b.x);
    Attr(out, "y2", b.y);
    Stroke(out, colour, lineType);
    if (width != 1.0) Attr(out, "stroke-width", width);
    out += "/>\n";
  };

  auto path = [&](const std::string& cls, const std::string& d, const std::string& stroke,
                  const std::string& fill, int lineType, double width, bool evenOdd) {
    if (frame_.Measuring()) return;
    out += "<path";
    Attr(out, "class", cls);
    Attr(out, "d", d);
    if (!fill.empty()) Attr(out, "fill", fill);
    if (evenOdd) Attr(out, "fill-rule", "evenodd");
    if (stroke.empty()) {
      Attr(out, "stroke", "none");
    } else {
      Stroke(out, stroke, lineType);
    }
    if (width != 1.0) Attr(out, "stroke-width", width);
    out += "/>\n";
  };

  auto polygon = [&](const std::string& cls, std::initializer_list<double> xy,
                     const std::string& fill) {
    if (!AllDrawable(xy)) return;
    std::string points;
    for (auto it = xy.begin(); it != xy.end(); it += 2) {
      const PixelPoint p = frame_.Map(it[0], it[1]);
      if (!points.empty()) points += ' ';
      points += Number(p.x) + "," + Number(p.y);
    }
    if (frame_.Measuring()) return;
    out += "<polygon";
    Attr(out, "class", cls);
    Attr(out, "points", points);
    Attr(out, "fill", fill);
    Attr(out, "stroke", "none");
    out += "/>\n";
  };

  // The filled solids of the keys sc (a sector, the whole ellipse when the sweep is 0 or 360)
  // and so / sg (a ring or a sector of one, `inner` the inner radius), swept `sweep` degrees
  // counter-clockwise from `start`.
  auto roundSolid = [&](const std::string& cls, const Ellipse& e, double start, double sweep,
                        double inner, const std::string& fill) {
    const bool whole = sweep >= 360.0;
    if (inner <= 0.0) {
      std::string d = ArcPath(frame_, e, start, sweep);
      if (!whole) {
        const PixelPoint c = frame_.Map(e.cx, e.cy);
        d += " L" + Number(c.x) + " " + Number(c.y);
      }
      path(cls, d + " Z", "", fill, 1, 1.0, false);
      return;
    }
    Ellipse in = e;
    in.r = inner;
    std::string d = ArcPath(frame_, e, start, sweep);
    if (whole) {
      d += " Z " + ArcPath(frame_, in, start, sweep) + " Z";
    } else {
      d += " " + ArcPath(frame_, in, start, sweep, true, true) + " Z";
    }
    path(cls, d, "", fill, 1, 1.0, whole);
  };

  // A sweep given as an angle of its own (the solids' da): 0 and whole turns are the whole
  // ellipse, a negative one runs back from the start.
  auto ownSweep = [](double start, double da, double& from) {
    from = start;
    double d = std::fmod(da, 360.0);
    if (d < 0) {
      from = start + d;
      d = -d;
    }
    return d <= 1e-10 ? 360.0 : d;
  };

  using namespace entity_kind;
  switch (entry.yn) {
    case kLine: {
      const auto* r = Entry(jg_.EntLine, jg_.EntLineN, entry.no);
      if (!r) return;
      line(r->x1, r->y1, r->x2, r->y2, StrokedClass("line", r->att.Ltp),
           CodeColour(jg_, r->att.Col), r->att.Ltp, 1.0);
      return;
    }
    case kCircle: {
      const auto* r = Entry(jg_.EntCirc, jg_.EntCircN, entry.no);
      if (!r || !AllDrawable({r->cx, r->cy, r->cr}) || r->cr <= 1e-10) return;
      const PixelPoint c = frame_.Map(r->cx, r->cy);
      if (frame_.Measuring()) {
        frame_.Map(r->cx - r->cr, r->cy - r->cr);
        frame_.Map(r->cx + r->cr, r->cy + r->cr);
        return;
      }
      out += "<circle";
      Attr(out, "class", StrokedClass("circle", r->att.Ltp));
      Attr(out, "cx", c.x);
      Attr(out, "cy", c.y);
      Attr(out, "r", r->cr * s);
      Stroke(out, CodeColour(jg_, r->att.Col), r->att.Ltp);
      out += "/>\n";
      return;
    }
    case kArc: {
      const auto* r = Entry(jg_.EntArc, jg_.EntArcN, entry.no);
      if (!r || !AllDrawable({r->cx, r->cy, r->cr, r->sa, r->ea, r->he, r->ka})) return;
      if (std::fabs(r->cr) <= 1e-10 || std::fabs(r->he) <= 1e-10) return;
      const Ellipse e{r->cx, r->cy, r->cr, r->he, r->ka};
      const std::string d = ArcPath(frame_, e, r->sa, SweepBetween(r->sa, r->ea));
      path(StrokedClass("arc", r->att.Ltp), d, CodeColour(jg_, r->att.Col), "", r->att.Ltp, 1.0,
           false);
      return;
    }
    case kText: {
      const auto* r = Entry(jg_.EntText, jg_.EntTextN, entry.no);
      if (r) text(*r, "text");
      return;
    }
    case kPoint: {
      const auto* r = Entry(jg_.EntPnt, jg_.EntPntN, entry.no);
      if (!r || !AllDrawable({r->px, r->py})) return;
      const PixelPoint p = frame_.Map(r->px, r->py);
      if (frame_.Measuring()) return;
      out += "<circle";
      Attr(out, "class", "point");
      Attr(out, "cx", p.x);
      Attr(out, "cy", p.y);
      Attr(out, "r", kPointRadius);
      Attr(out, "fill", CodeColour(jg_, r->att.Col));
      Attr(out, "stroke", "none");
      out += "/>\n";
      return;
    }
    case kMark: {
      const auto* r = Entry(jg_.EntMark, jg_.EntMarkN, entry.no);
      if (!r || !AllDrawable({r->px, r->py, r->bai, r->ang})) return;
      const PixelPoint p = frame_.Map(r->px, r->py);
      if (frame_.Measuring()) return;
      const int code = (r->cod < -7 || r->cod > 11) ? -3 : r->cod;
      const double scale = kMarkSize * (std::fabs(r->bai) <= 1e-10 ? 1.0 : std::fabs(r->bai));
      const double c = std::cos(r->ang * kRad), sn = std::sin(r->ang * kRad);
      auto at = [&](double gx, double gy) {  // glyph units, y upward, turned by the angle
        return PixelPoint{p.x + scale * (gx * c - gy * sn), p.y - scale * (gx * sn + gy * c)};
      };
      const Glyph& glyph = MarkGlyph(code);
      const std::string colour = CodeColour(jg_, r->att.Col);
      out += "<g";
      Attr(out, "class", "point-mark mark-code-" + std::to_string(code));
      Attr(out, "stroke", colour);
      Attr(out, "fill", glyph.filled ? colour : "none");
      out += ">";
      for (const GlyphPart& part : glyph.parts) {
        if (part.circle) {
          const PixelPoint q = at(part.cx, part.cy);
          out += "<circle";
          Attr(out, "cx", q.x);
          Attr(out, "cy", q.y);
          Attr(out, "r", part.r * scale);
          out += "/>";
          continue;
        }
        std::string d;
        for (size_t i = 0; i + 1 < part.xy.size(); i += 2) {
          const PixelPoint q = at(part.xy[i], part.xy[i + 1]);
          d += (i == 0 ? "M" : " L") + Number(q.x) + " " + Number(q.y);
        }
        if (part.closed) d += " Z";
        out += "<path";
        Attr(out, "d", d);
        out += "/>";
      }
      out += "</g>\n";
      return;
    }
    case kDimension: {
      const auto* r = Entry(jg_.EntDim, jg_.EntDimN, entry.no);
      if (!r) return;
      const TJwwEntLine& l = r->lin;
      if (!AllDrawable({l.x1, l.y1, l.x2, l.y2})) return;
      if (!frame_.Measuring()) out += "<g class=\"dimension\">";
      line(l.x1, l.y1, l.x2, l.y2, StrokedClass("dimension-line", l.att.Ltp),
           CodeColour(jg_, l.att.Col), l.att.Ltp, 1.0);
      text(r->txt, "dimension-text");
      if (!frame_.Measuring()) out += "</g>\n";
      return;
    }
    case kBlock: {
      const auto* r = Entry(jg_.EntBlk, jg_.EntBlkN, entry.no);
      if (!r || !AllDrawable({r->px, r->py})) return;
      const PixelPoint p = frame_.Map(r->px, r->py);
      if (frame_.Measuring()) return;
      const std::string colour = CodeColour(jg_, r->att.Col);
      const double m = kBlockMarker;
      out += "<g class=\"block\">";
      out += "<path";
      Attr(out, "d", "M" + Number(p.x) + " " + Number(p.y - m) + " L" + Number(p.x + m) + " " +
                         Number(p.y) + " L" + Number(p.x) + " " + Number(p.y + m) + " L" +
                         Number(p.x - m) + " " + Number(p.y) + " Z");
      Attr(out, "stroke", colour);
      out += "/><text";
      Attr(out, "x", p.x + m + 2);
      Attr(out, "y", p.y - m);
      Attr(out, "font-family", "sans-serif");
      Attr(out, "font-size", kBlockNameSize);
      Attr(out, "fill", colour);
      Attr(out, "stroke", "none");
      out += " xml:space=\"preserve\">" + XmlText(r->nam) + "</text></g>\n";
      return;
    }
    case kSolid2: {
      const auto* r = Entry(jg_.EntSld2, jg_.EntSld2N, entry.no);
      if (!r) return;
      line(r->x1, r->y1, r->x2, r->y2, "solid solid-2",
           SolidColour(jg_, r->att.Col, r->Color), 1, kSolidLine);
      return;
    }
    case kSolid3: {
      const auto* r = Entry(jg_.EntSld3, jg_.EntSld3N, entry.no);
      if (!r) return;
      polygon("solid solid-3", {r->x1, r->y1, r->x2, r->y2, r->x3, r->y3},
              SolidColour(jg_, r->att.Col, r->Color));
      return;
    }
    case kSolid4: {
      const auto* r = Entry(jg_.EntSld4, jg_.EntSld4N, entry.no);
      if (!r) return;
      polygon("solid solid-4", {r->x1, r->y1, r->x2, r->y2, r->x3, r->y3, r->x4, r->y4},
              SolidColour(jg_, r->att.Col, r->Color));
      return;
    }
    case kSolidC:
    case kSolidE: {
      const bool band = entry.yn == kSolidE;
      const auto* r = band ? Entry(jg_.EntSldE, jg_.EntSldEN, entry.no)
                           : Entry(jg_.EntSldC, jg_.EntSldCN, entry.no);
      if (!r || !AllDrawable({r->cx, r->cy, r->cr, r->he, r->ka, r->sa, r->da})) return;
      if (r->cr <= 1e-10 || std::fabs(r->he) <= 1e-10) return;
      const Ellipse e{r->cx, r->cy, r->cr, r->he, r->ka};
      double from = 0.0;
      const double sweep = ownSweep(r->sa, r->da, from);
      const std::string colour = SolidColour(jg_, r->att.Col, r->Color);
      const std::string cls = std::string("solid ") + (band ? "solid-se" : "solid-sc") +
                              " solid-code-" + std::to_string(r->fl);
      if (band) {
        path(cls, ArcPath(frame_, e, from, sweep), colour, "", 1, kSolidLine, false);
      } else {
        roundSolid(cls, e, from, sweep, 0.0, colour);
      }
      return;
    }
    case kSolidO:
    case kSolidG: {
      const bool g = entry.yn == kSolidG;
      const auto* r = g ? Entry(jg_.EntSldG, jg_.EntSldGN, entry.no)
                        : Entry(jg_.EntSldO, jg_.EntSldON, entry.no);
      if (!r || !AllDrawable({r->cx, r->cy, r->cr, r->he, r->ka, r->sa, r->da, r->ri})) return;
      if (r->cr <= 1e-10 || r->ri <= 1e-10 || r->ri >= r->cr - 1e-10 ||
          std::fabs(r->he) <= 1e-10) {
        return;
      }
      const Ellipse e{r->cx, r->cy, r->cr, r->he, r->ka};
      double from = 0.0;
      const double sweep = ownSweep(r->sa, r->da, from);
      roundSolid(std::string("solid ") + (g ? "solid-sg" : "solid-so"), e, from, sweep, r->ri,
                 SolidColour(jg_, r->att.Col, r->Color));
      return;
    }
    default:
      return;
  }
}

}  // namespace preview
