// Field-by-field copies between the library's records and their C twins.
#include "capi/RecordConversion.h"

namespace jwwgaibu::capi {

namespace {

// Shared by the records that carry texts. The pointer comes in by reference so that it can be
// replaced with what HandOut returns, or stay untouched when there is no handle to hand the text
// out.
void OutText(jwg_data* h, const String& text, const char*& c) {
  if (h != nullptr) c = HandOut(h, text);
}

}  // namespace

// The handle is unnamed because attributes hold no text; it stays in the signature so that the
// entity overloads below can pass h along in one form.
void Out(jwg_data*, const TJwwEntAttr& r, jwg_attr& c) {
  c.IPNo = r.IPNo;
  c.LGrp = r.LGrp;
  c.Lay = r.Lay;
  c.Col = r.Col;
  c.Ltp = r.Ltp;
  c.Wid = r.Wid;
  c.Attr = r.Attr;
}

// Returns nothing, unlike the entity overloads: plain values cannot be refused, so callers have no
// result to test.
void In(const jwg_attr& c, TJwwEntAttr& r) {
  r.IPNo = c.IPNo;
  r.LGrp = c.LGrp;
  r.Lay = c.Lay;
  r.Col = c.Col;
  r.Ltp = c.Ltp;
  r.Wid = c.Wid;
  r.Attr = c.Attr;
}

// The entity pairs share this shape: the nested attributes through their own overload, then the
// record's own fields. A field added to a record has to be added in both directions, because a
// missed one gives no compile error and simply leaves the target's earlier value in place.
void Out(jwg_data* h, const TJwwEntLine& r, jwg_line& c) {
  Out(h, r.att, c.att);
  c.CrvNo = r.CrvNo;
  c.x1 = r.x1, c.y1 = r.y1, c.x2 = r.x2, c.y2 = r.y2;
}
bool In(const jwg_line& c, TJwwEntLine& r) {
  In(c.att, r.att);
  r.CrvNo = c.CrvNo;
  r.x1 = c.x1, r.y1 = c.y1, r.x2 = c.x2, r.y2 = c.y2;
  // There is no text to refuse, so this cannot fail; the bool is there so that template code such
  // as ConvertIn in Records.cpp can test the result for any record type.
  return true;
}

void Out(jwg_data* h, const TJwwEntCircle& r, jwg_circle& c) {
  Out(h, r.att, c.att);
  c.cx = r.cx, c.cy = r.cy, c.cr = r.cr;
}
bool In(const jwg_circle& c, TJwwEntCircle& r) {
  In(c.att, r.att);
  r.cx = c.cx, r.cy = c.cy, r.cr = c.cr;
  return true;
}

void Out(jwg_data* h, const TJwwEntArc& r, jwg_arc& c) {
  Out(h, r.att, c.att);
  // The values cross as they stand: nothing here converts units, normalises or checks ranges.
  c.cx = r.cx, c.cy = r.cy, c.cr = r.cr, c.sa = r.sa, c.ea = r.ea, c.he = r.he, c.ka = r.ka;
}
bool In(const jwg_arc& c, TJwwEntArc& r) {
  In(c.att, r.att);
  r.cx = c.cx, r.cy = c.cy, r.cr = c.cr, r.sa = c.sa, r.ea = c.ea, r.he = c.he, r.ka = c.ka;
  return true;
}

// The numbers are filled in even without a handle; only the two texts at the end depend on it.
void Out(jwg_data* h, const TJwwEntText& r, jwg_text& c) {
  Out(h, r.att, c.att);
  c.no = r.no, c.cc = r.cc, c.cn = r.cn;
  c.mw = r.mw, c.mh = r.mh, c.md = r.md;
  c.x1 = r.x1, c.y1 = r.y1, c.x2 = r.x2, c.y2 = r.y2;
  OutText(h, r.fo, c.fo);
  OutText(h, r.st, c.st);
}
bool In(const jwg_text& c, TJwwEntText& r) {
  In(c.att, r.att);
  r.no = c.no, r.cc = c.cc, r.cn = c.cn;
  r.mw = c.mw, r.mh = c.mh, r.md = c.md;
  r.x1 = c.x1, r.y1 = c.y1, r.x2 = c.x2, r.y2 = c.y2;
  // The && stops at the first refusal: when fo is not UTF-8, st is not converted, yet r already
  // holds the new numbers. After false, r is only partly filled and should be discarded.
  return FromUtf8(c.fo, r.fo) && FromUtf8(c.st, r.st);
}

void Out(jwg_data* h, const TJwwEntPnt& r, jwg_point_ent& c) {
  Out(h, r.att, c.att);
  c.px = r.px, c.py = r.py;
}
bool In(const jwg_point_ent& c, TJwwEntPnt& r) {
  In(c.att, r.att);
  r.px = c.px, r.py = c.py;
  return true;
}

void Out(jwg_data* h, const TJwwEntMark& r, jwg_mark& c) {
  Out(h, r.att, c.att);
  c.px = r.px, c.py = r.py, c.bai = r.bai, c.ang = r.ang;
  c.cod = r.cod;
}
bool In(const jwg_mark& c, TJwwEntMark& r) {
  In(c.att, r.att);
  r.px = c.px, r.py = c.py, r.bai = c.bai, r.ang = c.ang;
  r.cod = c.cod;
  return true;
}

// The line and the text each carry attributes of their own, so a dimension holds three sets,
// copied separately and not derived from one another.
void Out(jwg_data* h, const TJwwEntDim& r, jwg_dim& c) {
  Out(h, r.att, c.att);
  Out(h, r.lin, c.lin);
  Out(h, r.txt, c.txt);
}
bool In(const jwg_dim& c, TJwwEntDim& r) {
  In(c.att, r.att);
  In(c.lin, r.lin);
  // The result of the line is ignored above because its In only returns true; the text alone
  // decides whether the dimension is accepted.
  return In(c.txt, r.txt);
}

void Out(jwg_data* h, const TJwwEntBlk& r, jwg_block& c) {
  Out(h, r.att, c.att);
  c.px = r.px, c.py = r.py;
  OutText(h, r.nam, c.nam);
}
bool In(const jwg_block& c, TJwwEntBlk& r) {
  In(c.att, r.att);
  r.px = c.px, r.py = c.py;
  return FromUtf8(c.nam, r.nam);
}

void Out(jwg_data* h, const TJwwEntSld2& r, jwg_solid2& c) {
  Out(h, r.att, c.att);
  c.Color = r.Color;
  c.x1 = r.x1, c.y1 = r.y1, c.x2 = r.x2, c.y2 = r.y2;
}
bool In(const jwg_solid2& c, TJwwEntSld2& r) {
  In(c.att, r.att);
  r.Color = c.Color;
  r.x1 = c.x1, r.y1 = c.y1, r.x2 = c.x2, r.y2 = c.y2;
  return true;
}

void Out(jwg_data* h, const TJwwEntSld3& r, jwg_solid3& c) {
  Out(h, r.att, c.att);
  c.Color = r.Color;
  c.x1 = r.x1, c.y1 = r.y1, c.x2 = r.x2, c.y2 = r.y2, c.x3 = r.x3, c.y3 = r.y3;
}
bool In(const jwg_solid3& c, TJwwEntSld3& r) {
  In(c.att, r.att);
  r.Color = c.Color;
  r.x1 = c.x1, r.y1 = c.y1, r.x2 = c.x2, r.y2 = c.y2, r.x3 = c.x3, r.y3 = c.y3;
  return true;
}

void Out(jwg_data* h, const TJwwEntSld4& r, jwg_solid4& c) {
  Out(h, r.att, c.att);
  c.Color = r.Color;
  c.x1 = r.x1, c.y1 = r.y1, c.x2 = r.x2, c.y2 = r.y2;
  c.x3 = r.x3, c.y3 = r.y3, c.x4 = r.x4, c.y4 = r.y4;
}
bool In(const jwg_solid4& c, TJwwEntSld4& r) {
  In(c.att, r.att);
  r.Color = c.Color;
  r.x1 = c.x1, r.y1 = c.y1, r.x2 = c.x2, r.y2 = c.y2;
  r.x3 = c.x3, r.y3 = c.y3, r.x4 = c.x4, r.y4 = c.y4;
  return true;
}

// This C type serves two kinds, JWG_KIND_SOLID_C and JWG_KIND_SOLID_E. Nothing in the record tells
// them apart, so the kind code has to travel beside it.
void Out(jwg_data* h, const TJwwEntSldC& r, jwg_solid_c& c) {
  Out(h, r.att, c.att);
  c.Color = r.Color;
  c.cx = r.cx, c.cy = r.cy, c.cr = r.cr, c.he = r.he, c.ka = r.ka, c.sa = r.sa, c.da = r.da;
  c.fl = r.fl;
}
bool In(const jwg_solid_c& c, TJwwEntSldC& r) {
  In(c.att, r.att);
  r.Color = c.Color;
  r.cx = c.cx, r.cy = c.cy, r.cr = c.cr, r.he = c.he, r.ka = c.ka, r.sa = c.sa, r.da = c.da;
  r.fl = c.fl;
  return true;
}

// Also shared by two kinds, JWG_KIND_SOLID_O and JWG_KIND_SOLID_G. It differs from the record
// above in carrying ri where that one has fl.
void Out(jwg_data* h, const TJwwEntSldD& r, jwg_solid_d& c) {
  Out(h, r.att, c.att);
  c.Color = r.Color;
  c.cx = r.cx, c.cy = r.cy, c.cr = r.cr, c.he = r.he, c.ka = r.ka, c.sa = r.sa, c.da = r.da;
  c.ri = r.ri;
}
bool In(const jwg_solid_d& c, TJwwEntSldD& r) {
  In(c.att, r.att);
  r.Color = c.Color;
  r.cx = c.cx, r.cy = c.cy, r.cr = c.cr, r.he = c.he, r.ka = c.ka, r.sa = c.sa, r.da = c.da;
  r.ri = c.ri;
  return true;
}

}  // namespace jwwgaibu::capi
