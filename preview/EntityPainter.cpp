// One element per entity. Sizes that belong to the screen rather than to the drawing (the dot of
// a point, the glyph of a mark, the marker and name of a block, the width of a solid line) are
// in pixels; everything else is in drawing units mapped through the frame.
#include "preview/EntityPainter.h"

#include <cmath>
#include <vector>

#include "exchange/Geometry.h"
#include "preview/EllipseArc.h"
#include "preview/EntityShapes.h"
#include "preview/EntityStyle.h"
#include "preview/SvgFormat.h"

namespace preview {
namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

void Attr(std::string& out, const char* name, const std::string& value) {
  out += ' ';
  out += name;
  out += "=\"";
  out += value;
  out += '"';
}

void Attr(std::string& out, const char* name, double value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendNumber(out, value);
  out += '"';
}

// stroke="#rrggbb", and the dash pattern of the line type when it has one.
void Stroke(std::string& out, const std::string& colour, int lineType) {
  Attr(out, "stroke", colour);
  const std::string dash = DashArray(lineType);
  if (!dash.empty()) Attr(out, "stroke-dasharray", dash);
}

// class="KIND line-type-N": the entity's kind and its line-type code.
void StrokedClass(std::string& out, const char* kind, int lineType) {
  out += " class=\"";
  out += kind;
  out += " line-type-";
  out += std::to_string(lineType);
  out += '"';
}

void AppendPoint(std::string& out, PixelPoint p) {
  AppendNumber(out, p.x);
  out += ' ';
  AppendNumber(out, p.y);
}

// class="KIND line-type-N width-W" with the stroke of the line-width code.
void WidthClass(std::string& out, int width) {
  out.insert(out.size() - 1, " width-" + std::to_string(width));
}

void StrokeWidthAttr(std::string& out, double pixels) {
  if (pixels != 1.0) Attr(out, "stroke-width", pixels);
}

std::string FontFamily(String font) {
  // The host writes its fonts' names in angle brackets ("<ＭＳ ゴシック>"); the font is the name
  // inside them.
  if (font.size() >= 2 && font.front() == u'<' && font.back() == u'>') {
    font = font.substr(1, font.size() - 2);
  }
  // The name goes into a CSS string: its quote and backslash are escaped there, then the whole
  // value is escaped for XML.
  String quoted;
  for (char16_t c : font) {
    if (c == u'\'' || c == u'\\') quoted += u'\\';
    quoted += c;
  }
  // Where the font is missing, a monospaced one stands in: the characters are placed at the
  // even steps of the host's fonts, which a proportional font's wide glyphs would overrun.
  if (font.empty()) return "monospace";
  return "'" + XmlText(quoted) + "', monospace";
}

}  // namespace

void EntityPainter::Text(const TJwwEntText& t, const char* kind) {
  TextLayout layout;
  if (!LayOutText(t, layout)) return;

  const PixelPoint p = frame_.Map(layout.start.x, layout.start.y);
  out_ += "<text";
  out_ += " class=\"";
  out_ += kind;
  out_ += " base-point-";
  out_ += std::to_string(t.cc);
  out_ += '"';
  Attr(out_, "x", p.x);
  Attr(out_, "y", p.y);
  if (layout.angle != 0.0) {
    Attr(out_, "transform",
         "rotate(" + Number(-layout.angle) + " " + Number(p.x) + " " + Number(p.y) + ")");
  }
  Attr(out_, "font-family", FontFamily(t.fo));
  Attr(out_, "font-size", frame_.Length(layout.height));
  Attr(out_, "fill", CodeColour(jg_, t.att.Col));
  Attr(out_, "stroke", "none");
  out_ += " xml:space=\"preserve\">";
  if (layout.placed) {
    const std::vector<double> advance = jwwgaibu::CharactersOfText(t).advance;
    size_t k = 0;
    PlacedCharacters(t.st, p.x, [&](bool) { return frame_.Length(advance[k++] + t.md); });
  } else {
    AppendXmlText(out_, t.st);
  }
  out_ += "</text>\n";
}

template <class Advance>
void EntityPainter::PlacedCharacters(std::u16string_view text, double x, Advance&& advance) {
  // The first character stands at the text's x, every other one in a span at its own place:
  // renderers honour a span's x (rsvg-convert ignores textLength and lists of places), so each
  // paints the text over the same extent.
  bool first = true;
  jwwgaibu::ForEachCharacter(text, [&](size_t begin, size_t count, bool half) {
    if (!first) {
      out_ += "<tspan x=\"";
      AppendNumber(out_, x);
      out_ += "\">";
    }
    AppendXmlText(out_, text.substr(begin, count));
    if (!first) out_ += "</tspan>";
    first = false;
    x += advance(half);
  });
}

void EntityPainter::Line(double x1, double y1, double x2, double y2, const char* kind,
                         const TJwwEntAttr* typed, const std::string& colour, double width) {
  const PixelPoint a = frame_.Map(x1, y1), b = frame_.Map(x2, y2);
  out_ += "<line";
  const int lineType = typed ? typed->Ltp : 1;
  if (typed) {
    StrokedClass(out_, kind, lineType);
    WidthClass(out_, typed->Wid);
    width = StrokeWidth(typed->Wid);
  } else {
    Attr(out_, "class", kind);
  }
  Attr(out_, "x1", a.x);
  Attr(out_, "y1", a.y);
  Attr(out_, "x2", b.x);
  Attr(out_, "y2", b.y);
  Stroke(out_, colour, lineType);
  StrokeWidthAttr(out_, width);
  out_ += "/>\n";
}

void EntityPainter::Path(const std::string& cls, const std::string& d, const std::string& stroke,
                         const std::string& fill, double width, bool evenOdd) {
  out_ += "<path";
  Attr(out_, "class", cls);
  Attr(out_, "d", d);
  if (!fill.empty()) Attr(out_, "fill", fill);
  if (evenOdd) Attr(out_, "fill-rule", "evenodd");
  if (stroke.empty()) {
    Attr(out_, "stroke", "none");
  } else {
    Attr(out_, "stroke", stroke);
  }
  StrokeWidthAttr(out_, width);
  out_ += "/>\n";
}

void EntityPainter::operator()(TJwwEntKind, const TJwwEntLine& l) {
  if (!jwwgaibu::Drawable(l)) return;
  Line(l.x1, l.y1, l.x2, l.y2, "line", &l.att, CodeColour(jg_, l.att.Col), 1.0);
}

void EntityPainter::operator()(TJwwEntKind, const TJwwEntCircle& c) {
  if (!jwwgaibu::HasShape(c)) return;
  const PixelPoint p = frame_.Map(c.cx, c.cy);
  out_ += "<circle";
  StrokedClass(out_, "circle", c.att.Ltp);
  WidthClass(out_, c.att.Wid);
  Attr(out_, "cx", p.x);
  Attr(out_, "cy", p.y);
  Attr(out_, "r", frame_.Length(c.cr));
  Stroke(out_, CodeColour(jg_, c.att.Col), c.att.Ltp);
  StrokeWidthAttr(out_, StrokeWidth(c.att.Wid));
  out_ += "/>\n";
}

void EntityPainter::operator()(TJwwEntKind, const TJwwEntArc& a) {
  if (!jwwgaibu::HasShape(a)) return;
  std::string d;
  AppendArcPath(d, frame_, jwwgaibu::EllipseOf(a), a.sa, jwwgaibu::ArcSweep(a.sa, a.ea));
  out_ += "<path";
  StrokedClass(out_, "arc", a.att.Ltp);
  WidthClass(out_, a.att.Wid);
  Attr(out_, "d", d);
  Stroke(out_, CodeColour(jg_, a.att.Col), a.att.Ltp);
  StrokeWidthAttr(out_, StrokeWidth(a.att.Wid));
  out_ += "/>\n";
}

void EntityPainter::operator()(TJwwEntKind, const TJwwEntText& t) { Text(t, "text"); }

void EntityPainter::operator()(TJwwEntKind, const TJwwEntPnt& pt) {
  if (!jwwgaibu::Drawable(pt)) return;
  const PixelPoint p = frame_.Map(pt.px, pt.py);
  out_ += "<circle";
  Attr(out_, "class", "point");
  Attr(out_, "cx", p.x);
  Attr(out_, "cy", p.y);
  Attr(out_, "r", kPointRadius);
  Attr(out_, "fill", CodeColour(jg_, pt.att.Col));
  Attr(out_, "stroke", "none");
  out_ += "/>\n";
}

void EntityPainter::operator()(TJwwEntKind, const TJwwEntMark& m) {
  if (!jwwgaibu::Drawable(m)) return;
  const PixelPoint p = frame_.Map(m.px, m.py);
  const int code = DrawnMarkCode(m.cod);
  const double scale = MarkScale(m);
  const double c = std::cos(m.ang * kRad), sn = std::sin(m.ang * kRad);
  auto at = [&](double gx, double gy) {  // glyph units, y upward, turned by the angle
    return PixelPoint{p.x + scale * (gx * c - gy * sn), p.y - scale * (gx * sn + gy * c)};
  };
  const Glyph& glyph = MarkGlyph(code);
  const std::string colour = CodeColour(jg_, m.att.Col);
  out_ += "<g";
  Attr(out_, "class", "point-mark mark-code-" + std::to_string(code));
  Attr(out_, "stroke", colour);
  Attr(out_, "fill", glyph.filled ? colour : "none");
  out_ += ">";
  for (const GlyphPart& part : glyph.parts) {
    if (part.circle) {
      const PixelPoint q = at(part.cx, part.cy);
      out_ += "<circle";
      Attr(out_, "cx", q.x);
      Attr(out_, "cy", q.y);
      Attr(out_, "r", part.r * scale);
      out_ += "/>";
      continue;
    }
    out_ += part.knockout ? "<path stroke=\"#ffffff\" d=\"" : "<path d=\"";
    for (size_t i = 0; i + 1 < part.xy.size(); i += 2) {
      out_ += i == 0 ? "M" : " L";
      AppendPoint(out_, at(part.xy[i], part.xy[i + 1]));
    }
    if (part.closed) out_ += " Z";
    out_ += "\"/>";
  }
  out_ += "</g>\n";
}

void EntityPainter::operator()(TJwwEntKind kind, const TJwwEntDim& d) {
  DimensionLine(kind, d);
  DimensionText(kind, d);
}

void EntityPainter::DimensionLine(TJwwEntKind, const TJwwEntDim& d) {
  const TJwwEntLine& l = d.lin;
  if (!jwwgaibu::Drawable(l)) return;
  Line(l.x1, l.y1, l.x2, l.y2, "dimension-line", &l.att, CodeColour(jg_, l.att.Col), 1.0);
}

void EntityPainter::DimensionText(TJwwEntKind, const TJwwEntDim& d) {
  if (!jwwgaibu::Drawable(d.lin)) return;
  Text(d.txt, "dimension-text");
}

void EntityPainter::operator()(TJwwEntKind, const TJwwEntBlk& b) {
  if (!jwwgaibu::Drawable(b)) return;
  const PixelPoint p = frame_.Map(b.px, b.py);
  const std::string colour = CodeColour(jg_, b.att.Col);
  const double m = kBlockMarker;
  bool cut = false;
  const String name = BlockNameShown(b, cut);
  out_ += "<g class=\"block\">";
  if (cut) out_ += "<title>" + XmlText(b.nam) + "</title>";
  out_ += "<path d=\"M";
  AppendPoint(out_, {p.x, p.y - m});
  out_ += " L";
  AppendPoint(out_, {p.x + m, p.y});
  out_ += " L";
  AppendPoint(out_, {p.x, p.y + m});
  out_ += " L";
  AppendPoint(out_, {p.x - m, p.y});
  out_ += " Z\"";
  Attr(out_, "stroke", colour);
  out_ += "/><text";
  Attr(out_, "x", p.x + kBlockNameLeft);
  Attr(out_, "y", p.y - kBlockNameRise);
  Attr(out_, "font-family", "monospace");
  Attr(out_, "font-size", kBlockNameSize);
  Attr(out_, "fill", colour);
  Attr(out_, "stroke", "none");
  out_ += " xml:space=\"preserve\">";
  // Every character at its own place, as BlockNameWidth budgets them.
  PlacedCharacters(name, p.x + kBlockNameLeft, [](bool half) {
    return (half ? kNameHalfAdvance : kNameFullAdvance) * kBlockNameSize;
  });
  out_ += "</text></g>\n";
}

void EntityPainter::operator()(TJwwEntKind, const TJwwEntSld2& s) {
  if (!jwwgaibu::Drawable(s)) return;
  Line(s.x1, s.y1, s.x2, s.y2, "solid solid-2", nullptr, SolidColour(jg_, s.att.Col, s.Color),
       kSolidLine);
}

void EntityPainter::operator()(TJwwEntKind, const TJwwEntSld3& s) {
  if (!jwwgaibu::Drawable(s)) return;
  out_ += "<polygon class=\"solid solid-3\" points=\"";
  for (PixelPoint p : {frame_.Map(s.x1, s.y1), frame_.Map(s.x2, s.y2), frame_.Map(s.x3, s.y3)}) {
    if (out_.back() != '"') out_ += ' ';
    AppendNumber(out_, p.x);
    out_ += ',';
    AppendNumber(out_, p.y);
  }
  out_ += '"';
  Attr(out_, "fill", SolidColour(jg_, s.att.Col, s.Color));
  out_ += " stroke=\"none\"/>\n";
}

void EntityPainter::operator()(TJwwEntKind, const TJwwEntSld4& s) {
  if (!jwwgaibu::Drawable(s)) return;
  out_ += "<polygon class=\"solid solid-4\" points=\"";
  for (PixelPoint p : {frame_.Map(s.x1, s.y1), frame_.Map(s.x2, s.y2), frame_.Map(s.x3, s.y3),
                       frame_.Map(s.x4, s.y4)}) {
    if (out_.back() != '"') out_ += ' ';
    AppendNumber(out_, p.x);
    out_ += ',';
    AppendNumber(out_, p.y);
  }
  out_ += '"';
  Attr(out_, "fill", SolidColour(jg_, s.att.Col, s.Color));
  out_ += " stroke=\"none\"/>\n";
}

// sc: a filled sector, the whole ellipse when its sweep is whole; se: a wide arc.
void EntityPainter::operator()(TJwwEntKind kind, const TJwwEntSldC& s) {
  if (!jwwgaibu::HasShape(s)) return;
  const bool band = kind == TJwwEntKind::SolidE;
  const jwwgaibu::Ellipse e = jwwgaibu::EllipseOf(s);
  const jwwgaibu::SolidSweep sweep = jwwgaibu::SweepOf(s.sa, s.da);
  const std::string colour = SolidColour(jg_, s.att.Col, s.Color);
  const std::string cls = std::string("solid ") + (band ? "solid-se" : "solid-sc") +
                          " solid-code-" + std::to_string(s.fl);
  std::string d;
  AppendArcPath(d, frame_, e, sweep.start, sweep.sweep);
  if (band) {
    Path(cls, d, colour, "", kSolidLine, false);
    return;
  }
  if (!sweep.whole) {
    d += " L";
    AppendPoint(d, frame_.Map(e.cx, e.cy));
  }
  Path(cls, d + " Z", "", colour, 1.0, false);
}

// so / sg: a ring, or a sector of one, between the radius and the inner radius ri.
void EntityPainter::operator()(TJwwEntKind kind, const TJwwEntSldD& s) {
  if (!jwwgaibu::HasShape(s)) return;
  const jwwgaibu::Ellipse outer = jwwgaibu::EllipseOf(s);
  const jwwgaibu::Ellipse inner = jwwgaibu::InnerEllipseOf(s);
  const jwwgaibu::SolidSweep sweep = jwwgaibu::SweepOf(s.sa, s.da);
  const bool whole = sweep.whole;
  std::string d;
  AppendArcPath(d, frame_, outer, sweep.start, sweep.sweep);
  if (whole) {
    d += " Z ";
    AppendArcPath(d, frame_, inner, sweep.start, sweep.sweep);
    d += " Z";
  } else {
    d += ' ';
    AppendArcPath(d, frame_, inner, sweep.start, sweep.sweep, true, true);
    d += " Z";
  }
  Path(std::string("solid ") + (kind == TJwwEntKind::SolidG ? "solid-sg" : "solid-so"), d, "",
       SolidColour(jg_, s.att.Col, s.Color), 1.0, whole);
}

}  // namespace preview
