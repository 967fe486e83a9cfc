// Entities appended in memory: the A_ setters set the working attributes that every entity
// appended afterwards receives, and the A_ entity operations test their values as the matching
// shape operations do and append one record to the list of its kind and to the order list, by
// the same steps as the reader. Nothing here writes an output line; the appended entities reach
// the host through S_EntAll or S_EntAllp.
//
// The working attributes are also the last-written values of the attribute output cache, so an
// A_ setter changes what the next S_ attribute operation compares against.
#include <utility>

#include "exchange/AttributeRules.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "exchange/ShapeRules.h"

namespace {

using attribute_rules::kSerialMode;
using shape_rules::HasNoVisibleCharacter;
using shape_rules::IsMissingRadius;
using shape_rules::IsRingMissing;
using shape_rules::IsZero;
using shape_rules::PointsCoincide;

constexpr int kDimensionTextNo = 2;  // a dimension text is always a "cs" text

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// The character kind decides size and colour: kinds 1..10 take them from the host's table,
// kind 0 (and any other) from the free size of the working attributes.
void FillTextAttributes(TJwwEntText& t, int mjs, int mbs, double mw, double mh, double md,
                        int mjsCol, const TJwwMojisyu* table, const String& font) {
  t.cc = mbs;
  t.cn = mjs;
  if (InRange(mjs, 1, 10)) {
    t.mw = table[mjs].w;
    t.mh = table[mjs].h;
    t.md = table[mjs].d;
    t.att.Col = table[mjs].col;
  } else {
    t.mw = mw;
    t.mh = mh;
    t.md = md;
    t.att.Col = mjsCol;
  }
  t.fo = font;
}

template <class T>
void FillCircularSolid(T& e, int color, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada) {
  e.Color = color;
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.he = ah;
  e.ka = aka;
  e.sa = asa;
  e.da = ada;
}

}  // namespace

void TJGdata::A_LGrp(int lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int lay) { w_Lay = lay; }

void TJGdata::A_Col(int col, int mode) {
  if (mode == kSerialMode) col = ColNoToCode(col);
  w_Col = col;
  aCol = ColCodeToRGB(col);
}

void TJGdata::A_Ltp(int ltp, int mode) {
  if (mode == kSerialMode) ltp = LtpNoToCode(ltp);
  w_Ltp = ltp;
}

void TJGdata::A_Wid(int wid) { w_Wid = attribute_rules::Width(wid, CurWid); }

void TJGdata::A_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
  if (mode == kSerialMode) col = ColNoToCode(col);
  ResolveTextKind(mjs, mw, mh, md, col);
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = ColCodeToRGB(col);
}

void TJGdata::A_Mbs(int mbs) { w_Mbs = attribute_rules::BasePoint(mbs); }

void TJGdata::A_Font(String fnt) { w_Font = attribute_rules::FontOrCurrent(fnt, CurFont); }

void TJGdata::A_PCol(int col, int mode) {
  if (mode == kSerialMode) col = ColNoToCode(col);
  w_PtCol = col;
  aCol = ColCodeToRGB(col);
}

void TJGdata::A_SCol(int col) {
  col = attribute_rules::SolidColour(col);
  w_SlCol = col;
  aSCol = col;
}

void TJGdata::A_SColRGB(int r, int g, int b) { A_SCol(attribute_rules::SolidColourOfRGB(r, g, b)); }

// Bit 8 (z4) only counts without bit 16 (z5), as the host reads the marks.
void TJGdata::A_Attr(int att) {
  int bits = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) bits |= 8;
  w_Attr = bits;
}

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (PointsCoincide(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine& e = AppendEntity(entity_kind::kLine, EntLineN, EntLine);
  e.CrvNo = w_ACrvNo;  // 0 unless A_BeginCurve opened a curve
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& e = AppendEntity(entity_kind::kPoint, EntPntN, EntPnt);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int acod) {
  TJwwEntMark& e = AppendEntity(entity_kind::kMark, EntMarkN, EntMark);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  e.bai = shape_rules::MarkScale(abai);
  e.ang = aang;
  e.cod = shape_rules::MarkCode(acod);
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (IsMissingRadius(ar)) return;
  TJwwEntCircle& e = AppendEntity(entity_kind::kCircle, EntCircN, EntCirc);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (IsMissingRadius(ar)) return;
  if (IsZero(ah)) ah = 1.0;
  TJwwEntArc& e = AppendEntity(entity_kind::kArc, EntArcN, EntArc);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = ah;
  e.ka = aka;
}

void TJGdata::A_Text(int ano, double ax1, double ay1, double ax2, double ay2, String am) {
  if (!InRange(ano, 0, 9)) ano = 0;
  if (IsZero(ax2) && IsZero(ay2)) return;
  if (HasNoVisibleCharacter(am)) return;
  TJwwEntText& e = AppendEntity(entity_kind::kText, EntTextN, EntText);
  e.no = ano;
  FillTextAttributes(e, w_Mjs, w_Mbs, w_MjsW, w_MjsH, w_MjsD, w_MjsC, Mojisyu, w_Font);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.st = std::move(am);
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, String m) {
  if (PointsCoincide(lx1, ly1, lx2, ly2)) return;
  if (IsZero(tx2) && IsZero(ty2)) return;
  String text =
      HasNoVisibleCharacter(m) ? shape_rules::MeasuredLength(lx1, ly1, lx2, ly2) : std::move(m);
  TJwwEntDim& e = AppendEntity(entity_kind::kDimension, EntDimN, EntDim);
  SetEntAttr(e.lin.att);
  SetEntAttr(e.txt.att);
  e.lin.CrvNo = 0;
  e.lin.x1 = lx1;
  e.lin.y1 = ly1;
  e.lin.x2 = lx2;
  e.lin.y2 = ly2;
  e.txt.no = kDimensionTextNo;
  FillTextAttributes(e.txt, w_Mjs, w_Mbs, w_MjsW, w_MjsH, w_MjsD, w_MjsC, Mojisyu, w_Font);
  e.txt.x1 = tx1;
  e.txt.y1 = ty1;
  e.txt.x2 = tx2;
  e.txt.y2 = ty2;
  e.txt.st = std::move(text);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (PointsCoincide(ax1, ay1, ax2, ay2)) return;
  TJwwEntSld2& e = AppendEntity(entity_kind::kSolid2, EntSld2N, EntSld2);
  e = TJwwEntSld2{e.att, w_SlCol, ax1, ay1, ax2, ay2};
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (PointsCoincide(ax1, ay1, ax2, ay2) || PointsCoincide(ax2, ay2, ax3, ay3) ||
      PointsCoincide(ax3, ay3, ax1, ay1)) {
    return;
  }
  TJwwEntSld3& e = AppendEntity(entity_kind::kSolid3, EntSld3N, EntSld3);
  e = TJwwEntSld3{e.att, w_SlCol, ax1, ay1, ax2, ay2, ax3, ay3};
}

// A quadrilateral that lost a corner is stored as the triangle that remains; one whose
// diagonal collapsed is not stored.
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  if (PointsCoincide(ax1, ay1, ax2, ay2)) {
    A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
  } else if (PointsCoincide(ax3, ay3, ax1, ay1)) {
    return;
  } else if (PointsCoincide(ax4, ay4, ax1, ay1)) {
    A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  } else if (PointsCoincide(ax3, ay3, ax2, ay2)) {
    A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
  } else if (PointsCoincide(ax4, ay4, ax2, ay2)) {
    return;
  } else if (PointsCoincide(ax4, ay4, ax3, ay3)) {
    A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  } else {
    TJwwEntSld4& e = AppendEntity(entity_kind::kSolid4, EntSld4N, EntSld4);
    e = TJwwEntSld4{e.att, w_SlCol, ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4};
  }
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
  if (IsMissingRadius(ar) || IsZero(ah) || !shape_rules::IsSolidCCode(acod)) return;
  TJwwEntSldC& e = AppendEntity(entity_kind::kSolidC, EntSldCN, EntSldC);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
  if (IsMissingRadius(ar) || IsZero(ah) || !shape_rules::IsSolidECode(acod)) return;
  TJwwEntSldC& e = AppendEntity(entity_kind::kSolidE, EntSldEN, EntSldE);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (IsRingMissing(ar, ah, ari)) return;
  TJwwEntSldD& e = AppendEntity(entity_kind::kSolidO, EntSldON, EntSldO);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (IsRingMissing(ar, ah, ari)) return;
  TJwwEntSldD& e = AppendEntity(entity_kind::kSolidG, EntSldGN, EntSldG);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}
