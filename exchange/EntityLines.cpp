// The entity lines of the exchange file: circles, arcs, texts, points, point marks, dimensions,
// block insertions, solids and the keyless line of four numbers. Each is appended to the list of
// its kind with the working attributes that the attribute lines before it set up.
#include <cmath>
#include <string_view>

#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"

namespace {

using Key = std::u16string_view;

double Num(const String& word) { return StrToFloatZero(word); }
int Int(const String& word) { return StrToIntZero(word); }

// Text keys in the order of their codes: "ch" is 0, "c2" is 9.
constexpr Key kTextKeys[] = {u"ch", u"cv", u"cs", u"cr", u"co", u"cp", u"ct", u"ck", u"cz", u"c2"};
constexpr int kDimensionTextCode = 2;

// The code of a text key, or -1 for any other word.
int TextKeyCode(Key key) {
  if (key.size() != 2 || key[0] != u'c') return -1;
  for (int code = 0; code < 10; ++code) {
    if (key == kTextKeys[code]) return code;
  }
  return -1;
}

struct Point {
  double x = 0.0;
  double y = 0.0;
};

Point PointAt(const String* w, int k) { return Point{Num(w[k]), Num(w[k + 1])}; }

// Corners of a solid as given, so that an exact or nearly exact repeat of a corner counts.
bool SameCorner(Point a, Point b) {
  return std::fabs(a.x - b.x) <= 1e-12 && std::fabs(a.y - b.y) <= 1e-12;
}

// The corners that a solid keeps after repeated corners are taken out: 2, 3 or 4 of them.
struct Corners {
  int count = 0;
  Point p[4];
};

Corners ReduceThree(Point p1, Point p2, Point p3) {
  if (SameCorner(p1, p2)) return Corners{2, {p1, p3}};
  if (SameCorner(p2, p3)) return Corners{2, {p1, p2}};
  return Corners{3, {p1, p2, p3}};
}

Corners ReduceFour(Point p1, Point p2, Point p3, Point p4) {
  if (SameCorner(p1, p2) && SameCorner(p1, p3)) return Corners{2, {p1, p4}};
  if (SameCorner(p2, p3) && SameCorner(p2, p4)) return Corners{2, {p1, p2}};
  if (SameCorner(p1, p2) && SameCorner(p3, p4)) return Corners{2, {p1, p3}};
  if (SameCorner(p4, p1) || SameCorner(p4, p2) || SameCorner(p4, p3)) {
    return Corners{3, {p1, p2, p3}};
  }
  if (SameCorner(p3, p1) || SameCorner(p3, p2)) return Corners{3, {p1, p2, p4}};
  if (SameCorner(p2, p1)) return Corners{3, {p1, p3, p4}};
  return Corners{4, {p1, p2, p3, p4}};
}

}  // namespace

void TJGdata::ReadEntityWords(const String* w, int n) {
  const Key key(w[0]);

  // The text fields shared by texts and the text part of dimensions. Character kinds 1..10 take
  // their size and colour from the table, any other kind the free size.
  auto fillText = [&](TJwwEntText& text, int code) {
    text.no = code;
    text.cc = w_Mbs;
    text.cn = w_Mjs;
    if (w_Mjs >= 1 && w_Mjs <= 10) {
      const TJwwMojisyu& kind = Mojisyu[w_Mjs];
      text.mw = kind.w;
      text.mh = kind.h;
      text.md = kind.d;
      text.att.Col = kind.col;
    } else {
      text.mw = w_MjsW;
      text.mh = w_MjsH;
      text.md = w_MjsD;
      text.att.Col = w_MjsC;
    }
    text.x1 = Num(w[1]);
    text.y1 = Num(w[2]);
    text.x2 = Num(w[3]);
    text.y2 = Num(w[4]);
    text.fo = w_Font;
    text.st = w[5];
  };

  auto appendSolid = [&](const Corners& c) {
    if (c.count == 2) {
      TJwwEntSld2& s = AppendEntity(entity_kind::kSolid2, EntSld2N, EntSld2);
      s.Color = w_SlCol;
      s.x1 = c.p[0].x, s.y1 = c.p[0].y, s.x2 = c.p[1].x, s.y2 = c.p[1].y;
    } else if (c.count == 3) {
      TJwwEntSld3& s = AppendEntity(entity_kind::kSolid3, EntSld3N, EntSld3);
      s.Color = w_SlCol;
      s.x1 = c.p[0].x, s.y1 = c.p[0].y, s.x2 = c.p[1].x, s.y2 = c.p[1].y;
      s.x3 = c.p[2].x, s.y3 = c.p[2].y;
    } else {
      TJwwEntSld4& s = AppendEntity(entity_kind::kSolid4, EntSld4N, EntSld4);
      s.Color = w_SlCol;
      s.x1 = c.p[0].x, s.y1 = c.p[0].y, s.x2 = c.p[1].x, s.y2 = c.p[1].y;
      s.x3 = c.p[2].x, s.y3 = c.p[2].y, s.x4 = c.p[3].x, s.y4 = c.p[3].y;
    }
  };

  // sc and se share their record, so do so and sg.
  auto appendRoundSolidC = [&](int yn, int& count, std::vector<TJwwEntSldC>& list) {
    TJwwEntSldC& s = AppendEntity(yn, count, list);
    s.Color = w_SlCol;
    s.cx = Num(w[1]), s.cy = Num(w[2]), s.cr = Num(w[3]), s.he = Num(w[4]);
    s.ka = Num(w[5]), s.sa = Num(w[6]), s.da = Num(w[7]);
    s.fl = Int(w[8]);
  };
  auto appendRoundSolidD = [&](int yn, int& count, std::vector<TJwwEntSldD>& list) {
    TJwwEntSldD& s = AppendEntity(yn, count, list);
    s.Color = w_SlCol;
    s.cx = Num(w[1]), s.cy = Num(w[2]), s.cr = Num(w[3]), s.he = Num(w[4]);
    s.ka = Num(w[5]), s.sa = Num(w[6]), s.da = Num(w[7]), s.ri = Num(w[8]);
  };

  // The keyed entities (orders 29 to 41); false when none of them takes the line.
  auto readKeyed = [&]() -> bool {
    if (key == u"ci") {
      if (n == 4) {
        TJwwEntCircle& c = AppendEntity(entity_kind::kCircle, EntCircN, EntCirc);
        c.cx = Num(w[1]), c.cy = Num(w[2]), c.cr = Num(w[3]);
        return true;
      }
      if (n >= 8) {
        TJwwEntArc& a = AppendEntity(entity_kind::kArc, EntArcN, EntArc);
        a.cx = Num(w[1]), a.cy = Num(w[2]), a.cr = Num(w[3]);
        a.sa = Num(w[4]), a.ea = Num(w[5]), a.he = Num(w[6]), a.ka = Num(w[7]);
        return true;
      }
      return false;
    }
    if (const int code = TextKeyCode(key); code >= 0) {
      if (n < 6) return false;
      if (code == kDimensionTextCode && w_DimFl) {
        TJwwEntDim& d = AppendEntity(entity_kind::kDimension, EntDimN, EntDim);
        d.lin.att = EntSunLine.att;
        d.lin.CrvNo = 0;
        d.lin.x1 = EntSunLine.x1, d.lin.y1 = EntSunLine.y1;
        d.lin.x2 = EntSunLine.x2, d.lin.y2 = EntSunLine.y2;
        SetEntAttr(d.txt.att);
        fillText(d.txt, kDimensionTextCode);
      } else {
        fillText(AppendEntity(entity_kind::kText, EntTextN, EntText), code);
      }
      return true;
    }
    if (key == u"pt") {
      if (n == 3) {
        TJwwEntPnt& p = AppendEntity(entity_kind::kPoint, EntPntN, EntPnt);
        p.att.Col = w_PtCol;
        p.px = Num(w[1]), p.py = Num(w[2]);
        return true;
      }
      if (n >= 6) {
        TJwwEntMark& m = AppendEntity(entity_kind::kMark, EntMarkN, EntMark);
        m.att.Col = w_PtCol;
        m.px = Num(w[1]), m.py = Num(w[2]), m.bai = Num(w[3]), m.ang = Num(w[4]);
        m.cod = Int(w[5]);
        return true;
      }
      return false;
    }
    if (key == u"BL") {
      if (n < 4) return false;
      TJwwEntBlk& b = AppendEntity(entity_kind::kBlock, EntBlkN, EntBlk);
      b.px = Num(w[1]), b.py = Num(w[2]);
      b.nam = w[3];
      return true;
    }
    if (key == u"sl") {
      if (n == 5) {
        appendSolid(Corners{2, {PointAt(w, 1), PointAt(w, 3)}});
      } else if (n == 7) {
        appendSolid(ReduceThree(PointAt(w, 1), PointAt(w, 3), PointAt(w, 5)));
      } else if (n >= 9) {
        appendSolid(ReduceFour(PointAt(w, 1), PointAt(w, 3), PointAt(w, 5), PointAt(w, 7)));
      } else {
        return false;
      }
      return true;
    }
    if (n < 9) return false;
    if (key == u"sc") {
      appendRoundSolidC(entity_kind::kSolidC, EntSldCN, EntSldC);
    } else if (key == u"se") {
      appendRoundSolidC(entity_kind::kSolidE, EntSldEN, EntSldE);
    } else if (key == u"so") {
      appendRoundSolidD(entity_kind::kSolidO, EntSldON, EntSldO);
    } else if (key == u"sg") {
      appendRoundSolidD(entity_kind::kSolidG, EntSldGN, EntSldG);
    } else {
      return false;
    }
    return true;
  };

  if (readKeyed()) {
    // Attribute bits and the indicated-point number belong to one entity; the curve and the
    // dimension end with any entity but a line.
    w_Attr = 0;
    w_IPNo = 0;
    w_CrvFl = false;
    w_DimFl = false;
    return;
  }
  if (n != 4) return;
  // A comment (S_Comment's "h#" and its text) is no part of the drawing, however many words its
  // text has: "h#scale 2 0 0" must not come back as a line from (0, 2) to (0, 0).
  if (key.substr(0, 2) == u"h#") return;

  // Any other line of exactly four words: four numbers, its first word included. It is the pending
  // dimension line while a dimension is open, else a line of the open curve or a single line.
  if (w_DimFl) {
    SetEntAttr(EntSunLine.att);
    EntSunLine.CrvNo = 0;
    EntSunLine.x1 = Num(w[0]), EntSunLine.y1 = Num(w[1]);
    EntSunLine.x2 = Num(w[2]), EntSunLine.y2 = Num(w[3]);
  } else {
    TJwwEntLine& line = AppendEntity(entity_kind::kLine, EntLineN, EntLine);
    line.CrvNo = w_CrvFl ? w_CrvNo : 0;
    line.x1 = Num(w[0]), line.y1 = Num(w[1]);
    line.x2 = Num(w[2]), line.y2 = Num(w[3]);
  }
  w_Attr = 0;
  w_IPNo = 0;
}
