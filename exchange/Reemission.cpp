// Re-emission of the stored entities: every entity of the order list EntNo (block insertions
// aside) is written back to the host as its attribute lines and its shape line, optionally with
// the layer group, layer, colours, line type, width and text attributes replaced by the
// overrides a1..a8. S_EntAllp holds the lines of curve groups back and writes each group as one
// polyline after everything else.
//
// Only the attribute and shape operations decide what a line says and whether it is written;
// this file fixes which of them is called, in which order and with which values. Entries of the
// order list that name no stored entity (an index outside the kind's count) are skipped like the
// kinds that are never written: the lists are public, and a wrong entry must not read outside
// them.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "exchange/AttributeRules.h"
#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"

namespace {

using attribute_rules::kSolidColourCode;

constexpr int kKeepStored = -1;       // an override of this value keeps the stored attribute
constexpr int kEscapeInterval = 100;  // the Escape key is polled every this many entities

// The stored record at `index`, or null when the index names no entity in use.
template <class T>
const T* StoredEntity(const std::vector<T>& list, int count, int index) {
  if (index < 0 || index >= count || static_cast<std::size_t>(index) >= list.size()) {
    return nullptr;
  }
  return &list[static_cast<std::size_t>(index)];
}

bool IsLayerNumber(int v) { return v >= 0 && v <= 15; }

// The number of order-list entries that can be read: EntN, but never past the list itself.
int OrderEntries(const TJGdata& jg) {
  if (jg.EntN <= 0) return 0;
  return static_cast<int>(
      std::min<std::size_t>(static_cast<std::size_t>(jg.EntN), jg.EntNo.size()));
}

void SendLayerGroupAndLayer(TJGdata& jg, const TJwwEntAttr& att, int lgrp, int lay) {
  jg.S_LGrp(IsLayerNumber(lgrp) ? lgrp : att.LGrp);
  jg.S_Lay(IsLayerNumber(lay) ? lay : att.Lay);
}

void SendColour(TJGdata& jg, const TJwwEntAttr& att, int col) {
  jg.S_Col(col != kKeepStored ? col : att.Col, 0);
}

void SendLineType(TJGdata& jg, const TJwwEntAttr& att, int ltp) {
  jg.S_Ltp(ltp != kKeepStored ? ltp : att.Ltp, 0);
}

void SendWidth(TJGdata& jg, const TJwwEntAttr& att, int wid) {
  jg.S_Wid(wid != kKeepStored ? wid : att.Wid);
}

void SendPointColour(TJGdata& jg, const TJwwEntAttr& att, int col) {
  jg.S_PCol(col != kKeepStored ? col : att.Col, 0);
}

// Colour, line type and width of lines, circles, arcs and dimension lines.
void SendLineAttributes(TJGdata& jg, const TJwwEntAttr& att, int col, int ltp, int wid) {
  SendColour(jg, att, col);
  SendLineType(jg, att, ltp);
  SendWidth(jg, att, wid);
}

// A solid stored under colour code 10 carries its own RGB colour; the override 10 paints every
// solid with the RGB value `rgb`; any other override is a plain colour code.
void SendSolidColour(TJGdata& jg, const TJwwEntAttr& att, int color, int col, int rgb) {
  if (col == kKeepStored) {
    if (att.Col == kSolidColourCode) {
      jg.S_SCol(color);
    } else {
      jg.S_Col(att.Col, 0);
    }
  } else if (col == kSolidColourCode) {
    jg.S_SCol(rgb);
  } else {
    jg.S_Col(col, 0);
  }
}

// Character kind, base point and font of a text. An overriding text colour writes the text as
// character kind 0 (free size) so that the colour can go with it.
void SendTextAttributes(TJGdata& jg, const TJwwEntText& t, int mjsCol, int mbs) {
  if (mjsCol == kKeepStored) {
    jg.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    jg.S_Mjs(0, t.mw, t.mh, t.md, mjsCol, 0);
  }
  jg.S_Mbs(mbs != kKeepStored ? mbs : t.cc);
  jg.S_Font(t.fo);
}

// Order positions of the curve-group lines, grouped by curve number and in order-list order
// within a group. It stands in for rescanning the whole order list once per curve number, which
// is quadratic in drawings with many curves; the output order is the same.
using CurveIndex = std::vector<std::pair<int, int>>;  // (curve number, order position)

void SortCurveIndex(CurveIndex& index) {
  // Positions were added in increasing order, so a stable sort by curve number keeps each group
  // in order-list order.
  std::stable_sort(index.begin(), index.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  std::vector<String>().swap(t_Mem);
}

void TJGdata::SendEntLine(int index, int lgrp, int lay, int col, int ltp, int wid) {
  const TJwwEntLine* r = StoredEntity(EntLine, EntLineN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendLineAttributes(*this, r->att, col, ltp, wid);
  S_Attr(r->att.Attr);
  S_Line(r->x1, r->y1, r->x2, r->y2);
}

void TJGdata::SendEntCurveLine(int index, int position, int& curCrvNo, int lgrp, int lay, int col,
                               int ltp, int wid) {
  const TJwwEntLine* r = StoredEntity(EntLine, EntLineN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendLineAttributes(*this, r->att, col, ltp, wid);
  if (r->CrvNo > 0 && r->CrvNo != curCrvNo) {
    S_PLineStart();
    curCrvNo = r->CrvNo;
  }
  S_Attr(r->att.Attr);
  S_Line(r->x1, r->y1, r->x2, r->y2);

  // The polyline stays open when the entry after `position` is a line of the same curve.
  bool goesOn = false;
  const long long next = static_cast<long long>(position) + 1;
  if (curCrvNo > 0 && next >= 0 && next < OrderEntries(*this)) {
    const TJwwEntNo& entry = EntNo[static_cast<std::size_t>(next)];
    if (entry.yn == entity_kind::kLine) {
      const TJwwEntLine* following = StoredEntity(EntLine, EntLineN, entry.no);
      goesOn = following != nullptr && following->CrvNo == curCrvNo;
    }
  }
  if (!goesOn) {
    if (curCrvNo > 0) S_PLineEnd();
    curCrvNo = 0;
  }
}

void TJGdata::SendEntCirc(int index, int lgrp, int lay, int col, int ltp, int wid) {
  const TJwwEntCircle* r = StoredEntity(EntCirc, EntCircN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendLineAttributes(*this, r->att, col, ltp, wid);
  S_Attr(r->att.Attr);
  S_Circle(r->cx, r->cy, r->cr);
}

void TJGdata::SendEntArc(int index, int lgrp, int lay, int col, int ltp, int wid) {
  const TJwwEntArc* r = StoredEntity(EntArc, EntArcN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendLineAttributes(*this, r->att, col, ltp, wid);
  S_Attr(r->att.Attr);
  S_Arc(r->cx, r->cy, r->cr, r->sa, r->ea, r->he, r->ka);
}

void TJGdata::SendEntText(int index, int lgrp, int lay, int mjsCol, int mbs) {
  const TJwwEntText* r = StoredEntity(EntText, EntTextN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendTextAttributes(*this, *r, mjsCol, mbs);
  S_Attr(r->att.Attr);
  S_Text(r->no, r->x1, r->y1, r->x2, r->y2, r->st);
}

void TJGdata::SendEntPnt(int index, int lgrp, int lay, int col, int wid) {
  const TJwwEntPnt* r = StoredEntity(EntPnt, EntPntN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendPointColour(*this, r->att, col);
  SendWidth(*this, r->att, wid);
  S_Attr(r->att.Attr);
  S_Ten(r->px, r->py);
}

void TJGdata::SendEntMark(int index, int lgrp, int lay, int col, int wid) {
  const TJwwEntMark* r = StoredEntity(EntMark, EntMarkN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendPointColour(*this, r->att, col);
  SendWidth(*this, r->att, wid);
  S_Attr(r->att.Attr);
  S_Mark(r->px, r->py, r->bai, r->ang, r->cod);
}

// The dimension's own att gives layer group, layer and the marks; the line part gives colour,
// line type and width; the text part gives the text attributes.
void TJGdata::SendEntDim(int index, int lgrp, int lay, int col, int ltp, int wid, int mjsCol,
                         int mbs) {
  const TJwwEntDim* r = StoredEntity(EntDim, EntDimN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendLineAttributes(*this, r->lin.att, col, ltp, wid);
  SendTextAttributes(*this, r->txt, mjsCol, mbs);
  S_Attr(r->att.Attr);
  S_Dim(r->lin.x1, r->lin.y1, r->lin.x2, r->lin.y2, r->txt.x1, r->txt.y1, r->txt.x2, r->txt.y2,
        r->txt.st);
}

void TJGdata::SendEntSld2(int index, int lgrp, int lay, int col, int rgb, int wid) {
  const TJwwEntSld2* r = StoredEntity(EntSld2, EntSld2N, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendSolidColour(*this, r->att, r->Color, col, rgb);
  SendWidth(*this, r->att, wid);
  S_Attr(r->att.Attr);
  S_Solid2(r->x1, r->y1, r->x2, r->y2);
}

void TJGdata::SendEntSld3(int index, int lgrp, int lay, int col, int rgb) {
  const TJwwEntSld3* r = StoredEntity(EntSld3, EntSld3N, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendSolidColour(*this, r->att, r->Color, col, rgb);
  S_Attr(r->att.Attr);
  S_Solid3(r->x1, r->y1, r->x2, r->y2, r->x3, r->y3);
}

void TJGdata::SendEntSld4(int index, int lgrp, int lay, int col, int rgb) {
  const TJwwEntSld4* r = StoredEntity(EntSld4, EntSld4N, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendSolidColour(*this, r->att, r->Color, col, rgb);
  S_Attr(r->att.Attr);
  S_Solid4(r->x1, r->y1, r->x2, r->y2, r->x3, r->y3, r->x4, r->y4);
}

void TJGdata::SendEntSldC(int index, int lgrp, int lay, int col, int rgb) {
  const TJwwEntSldC* r = StoredEntity(EntSldC, EntSldCN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendSolidColour(*this, r->att, r->Color, col, rgb);
  S_Attr(r->att.Attr);
  S_SolidC(r->cx, r->cy, r->cr, r->he, r->ka, r->sa, r->da, r->fl);
}

void TJGdata::SendEntSldE(int index, int lgrp, int lay, int col, int rgb, int wid) {
  const TJwwEntSldC* r = StoredEntity(EntSldE, EntSldEN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendSolidColour(*this, r->att, r->Color, col, rgb);
  SendWidth(*this, r->att, wid);
  S_Attr(r->att.Attr);
  S_SolidD(r->cx, r->cy, r->cr, r->he, r->ka, r->sa, r->da, r->fl);
}

void TJGdata::SendEntSldO(int index, int lgrp, int lay, int col, int rgb) {
  const TJwwEntSldD* r = StoredEntity(EntSldO, EntSldON, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendSolidColour(*this, r->att, r->Color, col, rgb);
  S_Attr(r->att.Attr);
  S_SolidO(r->cx, r->cy, r->cr, r->he, r->ka, r->sa, r->da, r->ri);
}

void TJGdata::SendEntSldG(int index, int lgrp, int lay, int col, int rgb) {
  const TJwwEntSldD* r = StoredEntity(EntSldG, EntSldGN, index);
  if (r == nullptr) return;
  SendLayerGroupAndLayer(*this, r->att, lgrp, lay);
  SendSolidColour(*this, r->att, r->Color, col, rgb);
  S_Attr(r->att.Attr);
  S_SolidG(r->cx, r->cy, r->cr, r->he, r->ka, r->sa, r->da, r->ri);
}

void TJGdata::SendEntAt(int position, int a1, int a2, int a3, int a4, int a5, int a6, int a7,
                        int a8) {
  const TJwwEntNo entry = EntNo[static_cast<std::size_t>(position)];
  switch (entry.yn) {
    case entity_kind::kLine:
      SendEntLine(entry.no, a1, a2, a3, a4, a5);
      break;
    case entity_kind::kCircle:
      SendEntCirc(entry.no, a1, a2, a3, a4, a5);
      break;
    case entity_kind::kArc:
      SendEntArc(entry.no, a1, a2, a3, a4, a5);
      break;
    case entity_kind::kText:
      SendEntText(entry.no, a1, a2, a6, a7);
      break;
    case entity_kind::kPoint:
      SendEntPnt(entry.no, a1, a2, a3, a5);
      break;
    case entity_kind::kMark:
      SendEntMark(entry.no, a1, a2, a3, a5);
      break;
    case entity_kind::kDimension:
      SendEntDim(entry.no, a1, a2, a3, a4, a5, a6, a7);
      break;
    case entity_kind::kSolid2:
      SendEntSld2(entry.no, a1, a2, a3, a8, a5);
      break;
    case entity_kind::kSolid3:
      SendEntSld3(entry.no, a1, a2, a3, a8);
      break;
    case entity_kind::kSolid4:
      SendEntSld4(entry.no, a1, a2, a3, a8);
      break;
    case entity_kind::kSolidC:
      SendEntSldC(entry.no, a1, a2, a3, a8);
      break;
    case entity_kind::kSolidE:
      SendEntSldE(entry.no, a1, a2, a3, a8, a5);
      break;
    case entity_kind::kSolidO:
      SendEntSldO(entry.no, a1, a2, a3, a8);
      break;
    case entity_kind::kSolidG:
      SendEntSldG(entry.no, a1, a2, a3, a8);
      break;
    default:
      break;  // block insertions and unknown kinds are never written
  }
}

bool TJGdata::EscapeStopped() const { return w_EscStopped; }

void TJGdata::S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
  w_EscStopped = false;
  if (Zusun) SendMem(u"bz");
  const int n = OrderEntries(*this);
  for (int i = 0; i < n; ++i) {
    if (i % kEscapeInterval == 0 && EscapePressed()) {
      StopJwwGaibu();
      w_EscStopped = true;
      break;
    }
    SendEntAt(i, a1, a2, a3, a4, a5, a6, a7, a8);
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}

void TJGdata::S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
  w_EscStopped = false;
  if (Zusun) SendMem(u"bz");
  int curCrvNo = 0;
  bool escaped = false;
  CurveIndex curveLines;

  // First pass: everything but the curve-group lines, which are only noted.
  const int n = OrderEntries(*this);
  for (int i = 0; i < n; ++i) {
    if (i % kEscapeInterval == 0 && EscapePressed()) {
      escaped = true;
      break;
    }
    const TJwwEntNo& entry = EntNo[static_cast<std::size_t>(i)];
    if (entry.yn != entity_kind::kLine) {
      SendEntAt(i, a1, a2, a3, a4, a5, a6, a7, a8);
      continue;
    }
    const TJwwEntLine* line = StoredEntity(EntLine, EntLineN, entry.no);
    if (line == nullptr) continue;
    if (line->CrvNo <= 0) {
      SendEntCurveLine(entry.no, i, curCrvNo, a1, a2, a3, a4, a5);
    } else {
      curveLines.emplace_back(line->CrvNo, i);
    }
  }

  // Second pass: one polyline per curve number, in increasing order. Each line is handed the
  // position just before the next line of its group (or one past the end for the last), so the
  // polyline stays open across whatever lies between them in the order list. Only the numbers
  // that lines carry are visited: one that no line carries writes nothing, and counting through
  // all of them up to the highest took seconds for a single line of a large number. Escape is
  // asked once per curve group, before it is written.
  if (!escaped && !curveLines.empty()) {
    SortCurveIndex(curveLines);
    std::size_t g = 0;
    while (g < curveLines.size()) {
      if (EscapePressed()) {
        escaped = true;
        break;
      }
      const int crvNo = curveLines[g].first;
      curCrvNo = 0;
      for (; g < curveLines.size() && curveLines[g].first == crvNo; ++g) {
        const int position = curveLines[g].second;
        const bool last = g + 1 == curveLines.size() || curveLines[g + 1].first != crvNo;
        const int passed = last ? n + 1 : curveLines[g + 1].second - 1;
        SendEntCurveLine(EntNo[static_cast<std::size_t>(position)].no, passed, curCrvNo, a1, a2, a3,
                         a4, a5);
      }
    }
  }

  if (escaped) StopJwwGaibu();
  w_EscStopped = escaped;
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}
