// Attribute lines for the host: layer group, layer, colour, line type, width, character kind,
// text base point, font, point colour, solid colour and the attribute marks z1..z5.
//
// The host keeps the attributes it last received, so a line is only sent when it changes
// something: when the value differs from the one this tool last wrote (w_ fields), or when the
// must-write flag of that attribute is set (S_Init sets them all). Serial colour and line-type
// numbers are turned into host codes here as well.
#include <cstdint>

#include "exchange/AttributeRules.h"
#include "exchange/JwwGaibu.h"
#include "exchange/LineBuilder.h"

namespace {

using attribute_rules::kSerialMode;
using attribute_rules::kSolidColourCode;

// n + k as the 32-bit integer wraps, so that serial numbers near the top of the range give a
// (meaningless) code instead of an overflow.
int WrappingAdd(int n, int k) {
  return static_cast<int>(static_cast<std::uint32_t>(n) + static_cast<std::uint32_t>(k));
}

String KeyedInt(const char16_t* key, int v) {
  String line = key;
  line += IntToText(v);
  return line;
}

String KeyedHex(const char16_t* key, int v) {
  String line = key;
  exchange_lines::AppendHex(line, v);
  return line;
}

// The rule of every attribute line: it is sent when its value differs from the one last written
// or its must-write flag is set, and the value then becomes the last written one. The line is
// only built when it is sent, since the re-emission asks once per entity. True when sent.
template <class T, class MakeLine>
bool SendWhenChanged(TJGdata& jg, bool& mustWrite, T& lastWritten, const T& value,
                     MakeLine makeLine) {
  if (!mustWrite && value == lastWritten) return false;
  jg.SendMem(makeLine());
  lastWritten = value;
  mustWrite = false;
  return true;
}

struct ColourRGB {
  int code;
  int r, g, b;
};

// The host's fixed colours: the standard colours 1..9 and the extended colours 101..116.
constexpr ColourRGB kColourTable[] = {
    {1, 0, 192, 192},    {2, 0, 0, 0},        {3, 0, 192, 0},      {4, 192, 192, 0},
    {5, 192, 0, 192},    {6, 0, 0, 255},      {7, 0, 128, 128},    {8, 255, 0, 128},
    {9, 255, 128, 255},  {101, 0, 0, 0},      {102, 255, 0, 0},    {103, 0, 255, 0},
    {104, 0, 0, 255},    {105, 255, 255, 0},  {106, 255, 0, 255},  {107, 0, 255, 255},
    {108, 0, 0, 0},      {109, 192, 0, 128},  {110, 192, 128, 64}, {111, 255, 128, 0},
    {112, 128, 192, 128}, {113, 0, 128, 255}, {114, 128, 64, 255}, {115, 192, 192, 192},
    {116, 128, 128, 128},
};

}  // namespace

int TJGdata::ColNoToCode(int n) {
  if (n <= 0) return CurCol;
  if (n <= 9) return n;
  return WrappingAdd(n, 91);
}

int TJGdata::LtpNoToCode(int n) {
  if (n <= 0) return CurLtp;
  if (n <= 9) return n;
  if (n <= 18) return n + 1;
  return WrappingAdd(n, 12);
}

int TJGdata::ColCodeToRGB(int code) {
  for (const ColourRGB& c : kColourTable) {
    if (c.code == code) return RGBValue(c.r, c.g, c.b);
  }
  return 0;
}

void TJGdata::ResolveTextKind(int& mjs, double& mw, double& mh, double& md, int& col) const {
  if (attribute_rules::IsTextKind(mjs)) return;
  mjs = CurMjs;
  if (mjs == 0) {
    mw = CurMjsW;
    mh = CurMjsH;
    md = CurMjsD;
    col = CurMjsC;
  }
}

void TJGdata::S_LGrp(int lgrp) {
  if (SendWhenChanged(*this, w_FlgLGrp, w_LGrp, lgrp, [&] { return KeyedHex(u"lg", lgrp); })) {
    // A layer number means nothing without its group: the host must hear the layer again.
    w_FlgLay = true;
  }
}

void TJGdata::S_Lay(int lay) {
  SendWhenChanged(*this, w_FlgLay, w_Lay, lay, [&] { return KeyedHex(u"ly", lay); });
}

void TJGdata::S_Col(int col, int mode) {
  if (mode == kSerialMode) col = ColNoToCode(col);
  if (SendWhenChanged(*this, w_FlgCol, w_Col, col, [&] { return KeyedInt(u"lc", col); })) {
    w_FlgSCol = false;
  }
}

void TJGdata::S_Ltp(int ltp, int mode) {
  if (mode == kSerialMode) ltp = LtpNoToCode(ltp);
  SendWhenChanged(*this, w_FlgLtp, w_Ltp, ltp, [&] { return KeyedInt(u"lt", ltp); });
}

void TJGdata::S_Wid(int wid) {
  // A host that sent no width line does not take one back.
  if (!WidF) return;
  wid = attribute_rules::Width(wid, CurWid);
  SendWhenChanged(*this, w_FlgWid, w_Wid, wid, [&] { return KeyedInt(u"lw", wid); });
}

void TJGdata::S_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
  if (mode == kSerialMode) col = ColNoToCode(col);
  ResolveTextKind(mjs, mw, mh, md, col);
  const bool freeSizeChanged =
      mjs == 0 && (mw != w_MjsW || mh != w_MjsH || md != w_MjsD || col != w_MjsC);
  if (!w_FlgMjs && mjs == w_Mjs && !freeSizeChanged) return;
  if (mjs == 0) {
    String line = u"cn0";
    exchange_lines::AppendFloat(line, mw);
    exchange_lines::AppendFloat(line, mh);
    exchange_lines::AppendFloat(line, md);
    exchange_lines::AppendFloat(line, col);
    SendMem(line);
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
  } else {
    SendMem(KeyedInt(u"cn", mjs));
  }
  w_Mjs = mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int mbs) {
  mbs = attribute_rules::BasePoint(mbs);
  SendWhenChanged(*this, w_FlgMbs, w_Mbs, mbs, [&] { return KeyedInt(u"cc", mbs); });
}

void TJGdata::S_Font(String fnt) {
  // `fnt` is this call's own copy, and CurFont is no list: the name stays valid while the
  // output line list grows.
  const String& name = attribute_rules::FontOrCurrent(fnt, CurFont);
  SendWhenChanged(*this, w_FlgFont, w_Font, name, [&] { return u"cn\"$" + name; });
}

void TJGdata::S_PCol(int col, int mode) {
  if (mode == kSerialMode) col = ColNoToCode(col);
  SendWhenChanged(*this, w_FlgPCol, w_PtCol, col, [&] { return KeyedInt(u"pn", col); });
}

void TJGdata::S_SCol(int col) {
  col = attribute_rules::SolidColour(col);
  // The solid colour only holds while the host's line colour is 10; any other colour line
  // since the last solid colour means it has to be sent again.
  if (!w_FlgCol && w_Col == kSolidColourCode && !w_FlgSCol && col == w_SlCol) return;
  SendMem(KeyedInt(u"lc10 ", col));
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = kSolidColourCode;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int r, int g, int b) {
  S_SCol(attribute_rules::SolidColourOfRGB(r, g, b));
}

void TJGdata::S_Attr(int att) {
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

void TJGdata::S_Attr(int at1, int at2, int at3, int at4, int at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  if (at1) SendMem(u"z1");
  if (at2) SendMem(u"z2");
  if (at3) SendMem(u"z3");
  if (at4 && !at5) SendMem(u"z4");
  if (at5) SendMem(u"z5");
}
