// Entities appended in memory: the A_ setters set the working attributes that every entity
// appended afterwards receives, and the A_ entity operations test their values as the matching
// shape operations do and append one record to the list of its kind and to the order list, by
// the same steps as the reader. Nothing here writes an output line; the appended entities reach
// the host through S_EntAll or S_EntAllp.
//
// The working attributes are also the last-written values of the attribute output cache, so an
// A_ setter changes what the next S_ attribute operation compares against.
#include <cmath>

#include "exchange/JwwGaibu.h"

namespace {

constexpr double kTolerance = 1e-10;
constexpr int kSerialMode = 1;  // the mode in which a value is a serial number, not a code
constexpr int kMaxRGB = 16777215;
constexpr int kMaxWidth = 30000;
constexpr int kCurrentWidth = -1;
constexpr int kDimensionTextNo = 2;  // a dimension text is always a "cs" text

// Entity kind codes of the order list.
constexpr int kLine = 1;
constexpr int kCircle = 2;
constexpr int kArc = 3;
constexpr int kText = 4;
constexpr int kPoint = 5;
constexpr int kMark = 6;
constexpr int kDimension = 7;
constexpr int kSolid2 = 9;
constexpr int kSolid3 = 10;
constexpr int kSolid4 = 11;
constexpr int kSolidC = 12;
constexpr int kSolidE = 13;
constexpr int kSolidO = 14;
constexpr int kSolidG = 15;

// Two points are the same for the append tests when both differences are strictly below 1e-10.
bool SamePointStrict(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kTolerance && std::fabs(y1 - y2) < kTolerance;
}

bool IsZero(double v) { return std::fabs(v) <= kTolerance; }

bool IsMissingRadius(double r) { return r <= kTolerance; }

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// The measured length of a dimension line as its text: rounded to a multiple of 1e-10 in
// extended precision, so that rounding noise of the distance does not show in the text.
String MeasuredLength(double x1, double y1, double x2, double y2) {
  const double d = PointDistance(x1, y1, x2, y2);
  const long double steps = std::trunc(static_cast<long double>(d) / 1e-10L + 0.5L);
  const double rounded = static_cast<double>(steps * 1e-10L);
  return FloatToText(rounded);
}

// The ring tests of the solids so and sg.
bool IsRing(double ar, double ari, double ah) {
  return !IsMissingRadius(ar) && !(ari <= kTolerance) && !(ari >= ar - kTolerance) && !IsZero(ah);
}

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

void TJGdata::A_Wid(int wid) {
  if (wid == kCurrentWidth) wid = CurWid;
  w_Wid = InRange(wid, 0, kMaxWidth) ? wid : 0;
}

void TJGdata::A_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
  if (mode == kSerialMode) col = ColNoToCode(col);
  if (!InRange(mjs, 0, 10)) {
    mjs = CurMjs;
    if (mjs == 0) {
      mw = CurMjsW;
      mh = CurMjsH;
      md = CurMjsD;
      col = CurMjsC;
    }
  }
  w_MjsW = mw;
  w_MjsH = mh;
  w_MjsD = md;
  w_MjsC = col;
  w_Mjs = mjs;
  aCol = ColCodeToRGB(col);
}

void TJGdata::A_Mbs(int mbs) { w_Mbs = InRange(mbs, 0, 8) ? mbs : 0; }

void TJGdata::A_Font(const String& fnt) { w_Font = (fnt.empty() || fnt == u"<>") ? CurFont : fnt; }

void TJGdata::A_PCol(int col, int mode) {
  if (mode == kSerialMode) col = ColNoToCode(col);
  w_PtCol = col;
  aCol = ColCodeToRGB(col);
}

void TJGdata::A_SCol(int col) {
  if (!InRange(col, 0, kMaxRGB)) col = 0;
  w_SlCol = col;
  aSCol = col;
}

void TJGdata::A_SColRGB(int r, int g, int b) {
  if (!InRange(r, 0, 255)) r = 0;
  if (!InRange(g, 0, 255)) g = 0;
  if (!InRange(b, 0, 255)) b = 0;
  const int value = r + g * 256 + b * 65536;
  w_SlCol = value;
  aSCol = value;
}

// Bit 8 (z4) only counts without bit 16 (z5), as the host reads the marks.
void TJGdata::A_Attr(int att) {
  int bits = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) bits |= 8;
  w_Attr = bits;
}

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (SamePointStrict(ax1, ay1, ax2, ay2)) return;
  TJwwEntLine& e = AppendEntity(kLine, EntLineN, EntLine);
  e.CrvNo = 0;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& e = AppendEntity(kPoint, EntPntN, EntPnt);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int acod) {
  if (!InRange(acod, -7, 11)) acod = -3;
  if (IsZero(abai)) abai = 1.0;
  TJwwEntMark& e = AppendEntity(kMark, EntMarkN, EntMark);
  e.att.Col = w_PtCol;
  e.px = ax;
  e.py = ay;
  e.bai = abai;
  e.ang = aang;
  e.cod = acod;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (IsMissingRadius(ar)) return;
  TJwwEntCircle& e = AppendEntity(kCircle, EntCircN, EntCirc);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (IsMissingRadius(ar)) return;
  if (IsZero(ah)) ah = 1.0;
  TJwwEntArc& e = AppendEntity(kArc, EntArcN, EntArc);
  e.cx = ax;
  e.cy = ay;
  e.cr = ar;
  e.sa = asa;
  e.ea = aea;
  e.he = ah;
  e.ka = aka;
}

void TJGdata::A_Text(int ano, double ax1, double ay1, double ax2, double ay2, const String& am) {
  if (!InRange(ano, 0, 9)) ano = 0;
  if (IsZero(ax2) && IsZero(ay2)) return;
  if (RemoveBlanks(am).empty()) return;
  TJwwEntText& e = AppendEntity(kText, EntTextN, EntText);
  e.no = ano;
  FillTextAttributes(e, w_Mjs, w_Mbs, w_MjsW, w_MjsH, w_MjsD, w_MjsC, Mojisyu, w_Font);
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.st = am;
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const String& m) {
  if (SamePointStrict(lx1, ly1, lx2, ly2)) return;
  if (IsZero(tx2) && IsZero(ty2)) return;
  const String text = RemoveBlanks(m).empty() ? MeasuredLength(lx1, ly1, lx2, ly2) : m;
  TJwwEntDim& e = AppendEntity(kDimension, EntDimN, EntDim);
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
  e.txt.st = text;
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (SamePointStrict(ax1, ay1, ax2, ay2)) return;
  TJwwEntSld2& e = AppendEntity(kSolid2, EntSld2N, EntSld2);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (SamePointStrict(ax1, ay1, ax2, ay2) || SamePointStrict(ax2, ay2, ax3, ay3) ||
      SamePointStrict(ax3, ay3, ax1, ay1)) {
    return;
  }
  TJwwEntSld3& e = AppendEntity(kSolid3, EntSld3N, EntSld3);
  e.Color = w_SlCol;
  e.x1 = ax1;
  e.y1 = ay1;
  e.x2 = ax2;
  e.y2 = ay2;
  e.x3 = ax3;
  e.y3 = ay3;
}

// A quadrilateral that lost a corner is stored as the triangle that remains; one whose
// diagonal collapsed is not stored.
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  if (SamePointStrict(ax1, ay1, ax2, ay2)) {
    A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
  } else if (SamePointStrict(ax3, ay3, ax1, ay1)) {
    return;
  } else if (SamePointStrict(ax4, ay4, ax1, ay1)) {
    A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  } else if (SamePointStrict(ax3, ay3, ax2, ay2)) {
    A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
  } else if (SamePointStrict(ax4, ay4, ax2, ay2)) {
    return;
  } else if (SamePointStrict(ax4, ay4, ax3, ay3)) {
    A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  } else {
    TJwwEntSld4& e = AppendEntity(kSolid4, EntSld4N, EntSld4);
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
    e.x4 = ax4;
    e.y4 = ay4;
  }
}

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
  if (IsMissingRadius(ar) || IsZero(ah)) return;
  if (acod != -1 && acod != 0 && acod != 5 && acod != 100) return;
  TJwwEntSldC& e = AppendEntity(kSolidC, EntSldCN, EntSldC);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
  if (IsMissingRadius(ar) || IsZero(ah)) return;
  if (acod != 0 && acod != 100) return;
  TJwwEntSldC& e = AppendEntity(kSolidE, EntSldEN, EntSldE);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!IsRing(ar, ari, ah)) return;
  TJwwEntSldD& e = AppendEntity(kSolidO, EntSldON, EntSldO);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (!IsRing(ar, ari, ah)) return;
  TJwwEntSldD& e = AppendEntity(kSolidG, EntSldGN, EntSldG);
  FillCircularSolid(e, w_SlCol, ax, ay, ar, ah, aka, asa, ada);
  e.ri = ari;
}
