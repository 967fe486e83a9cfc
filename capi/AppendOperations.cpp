// Appending in memory through the C interface: TJGdata's A_ operations, one entry point each.
#include "capi/Handle.h"

using namespace jwwgaibu::capi;

extern "C" {

// The entry points that take only numbers hand them on unchanged: the one check is for a NULL
// handle, which gives JWG_MISUSE before any work runs. JWG_OK therefore means that the TJGdata
// call ended without an exception, not that the values were judged sensible. A throw becomes
// JWG_NOMEM or JWG_ERROR, and whatever the call had already changed stays changed, as the guard
// undoes nothing.
int jwg_A_LGrp(jwg_data* h, int32_t lgrp) {
  return GuardState(h, "jwg_A_LGrp", [&](TJGdata& jg) { jg.A_LGrp(lgrp); });
}
int jwg_A_Lay(jwg_data* h, int32_t lay) {
  return GuardState(h, "jwg_A_Lay", [&](TJGdata& jg) { jg.A_Lay(lay); });
}
int jwg_A_Col(jwg_data* h, int32_t col, int32_t mode) {
  return GuardState(h, "jwg_A_Col", [&](TJGdata& jg) { jg.A_Col(col, mode); });
}
int jwg_A_Ltp(jwg_data* h, int32_t ltp, int32_t mode) {
  return GuardState(h, "jwg_A_Ltp", [&](TJGdata& jg) { jg.A_Ltp(ltp, mode); });
}
int jwg_A_Wid(jwg_data* h, int32_t wid) {
  return GuardState(h, "jwg_A_Wid", [&](TJGdata& jg) { jg.A_Wid(wid); });
}
int jwg_A_Mjs(jwg_data* h, int32_t mjs, double mw, double mh, double md, int32_t col,
              int32_t mode) {
  return GuardState(h, "jwg_A_Mjs", [&](TJGdata& jg) { jg.A_Mjs(mjs, mw, mh, md, col, mode); });
}
int jwg_A_Mbs(jwg_data* h, int32_t mbs) {
  return GuardState(h, "jwg_A_Mbs", [&](TJGdata& jg) { jg.A_Mbs(mbs); });
}
// The name is converted before A_Font runs, so NULL or bad UTF-8 returns early and leaves the
// drawing as it was. An empty string is not NULL and does reach A_Font. The converted string
// belongs to this call alone, so it is moved on instead of copied.
int jwg_A_Font(jwg_data* h, const char* font) {
  return WithText(h, "jwg_A_Font", font, [](TJGdata& jg, String s) { jg.A_Font(std::move(s)); });
}
int jwg_A_PCol(jwg_data* h, int32_t col, int32_t mode) {
  return GuardState(h, "jwg_A_PCol", [&](TJGdata& jg) { jg.A_PCol(col, mode); });
}
int jwg_A_SCol(jwg_data* h, int32_t col) {
  return GuardState(h, "jwg_A_SCol", [&](TJGdata& jg) { jg.A_SCol(col); });
}
int jwg_A_SColRGB(jwg_data* h, int32_t r, int32_t g, int32_t b) {
  return GuardState(h, "jwg_A_SColRGB", [&](TJGdata& jg) { jg.A_SColRGB(r, g, b); });
}
int jwg_A_Attr(jwg_data* h, int32_t att) {
  return GuardState(h, "jwg_A_Attr", [&](TJGdata& jg) { jg.A_Attr(att); });
}
int jwg_A_Line(jwg_data* h, double x1, double y1, double x2, double y2) {
  return GuardState(h, "jwg_A_Line", [&](TJGdata& jg) { jg.A_Line(x1, y1, x2, y2); });
}
int jwg_A_Ten(jwg_data* h, double x, double y) {
  return GuardState(h, "jwg_A_Ten", [&](TJGdata& jg) { jg.A_Ten(x, y); });
}
int jwg_A_Mark(jwg_data* h, double x, double y, double bai, double ang, int32_t cod) {
  return GuardState(h, "jwg_A_Mark", [&](TJGdata& jg) { jg.A_Mark(x, y, bai, ang, cod); });
}
int jwg_A_Circle(jwg_data* h, double x, double y, double r) {
  return GuardState(h, "jwg_A_Circle", [&](TJGdata& jg) { jg.A_Circle(x, y, r); });
}
// Here sa and ea come before he and ka; the SolidC family below has he and ka first. All are
// doubles, so a swapped pair would compile without a word.
int jwg_A_Arc(jwg_data* h, double x, double y, double r, double sa, double ea, double he,
              double ka) {
  return GuardState(h, "jwg_A_Arc", [&](TJGdata& jg) { jg.A_Arc(x, y, r, sa, ea, he, ka); });
}
// The numbers are captured by reference, which holds because WithText runs the lambda before it
// returns. With a NULL text the handle's message becomes "jwg_A_Text: text is NULL".
int jwg_A_Text(jwg_data* h, int32_t no, double x1, double y1, double x2, double y2,
               const char* text) {
  return WithText(h, "jwg_A_Text", text, [&](TJGdata& jg, String s) {
    jg.A_Text(no, x1, y1, x2, y2, std::move(s));
  });
}
int jwg_A_Dim(jwg_data* h, double lx1, double ly1, double lx2, double ly2, double tx1,
              double ty1, double tx2, double ty2, const char* text) {
  return WithText(h, "jwg_A_Dim", text, [&](TJGdata& jg, String s) {
    jg.A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, std::move(s));
  });
}
int jwg_A_Solid2(jwg_data* h, double x1, double y1, double x2, double y2) {
  return GuardState(h, "jwg_A_Solid2", [&](TJGdata& jg) { jg.A_Solid2(x1, y1, x2, y2); });
}
int jwg_A_Solid3(jwg_data* h, double x1, double y1, double x2, double y2, double x3, double y3) {
  return GuardState(h, "jwg_A_Solid3", [&](TJGdata& jg) { jg.A_Solid3(x1, y1, x2, y2, x3, y3); });
}
int jwg_A_Solid4(jwg_data* h, double x1, double y1, double x2, double y2, double x3, double y3,
                 double x4, double y4) {
  return GuardState(h, "jwg_A_Solid4",
                    [&](TJGdata& jg) { jg.A_Solid4(x1, y1, x2, y2, x3, y3, x4, y4); });
}
// The order after the radius is he, ka, sa, da, unlike jwg_A_Arc. It must stay the same in the
// parameter list and in the forwarded call, since the compiler cannot tell one double from
// another.
int jwg_A_SolidC(jwg_data* h, double x, double y, double r, double he, double ka, double sa,
                 double da, int32_t cod) {
  return GuardState(h, "jwg_A_SolidC", [&](TJGdata& jg) { jg.A_SolidC(x, y, r, he, ka, sa, da, cod); });
}
int jwg_A_SolidD(jwg_data* h, double x, double y, double r, double he, double ka, double sa,
                 double da, int32_t cod) {
  return GuardState(h, "jwg_A_SolidD", [&](TJGdata& jg) { jg.A_SolidD(x, y, r, he, ka, sa, da, cod); });
}
// The last argument is a double here and in jwg_A_SolidG, where jwg_A_SolidC and jwg_A_SolidD take
// an integer code in that place.
int jwg_A_SolidO(jwg_data* h, double x, double y, double r, double he, double ka, double sa,
                 double da, double ri) {
  return GuardState(h, "jwg_A_SolidO", [&](TJGdata& jg) { jg.A_SolidO(x, y, r, he, ka, sa, da, ri); });
}
int jwg_A_SolidG(jwg_data* h, double x, double y, double r, double he, double ka, double sa,
                 double da, double ri) {
  return GuardState(h, "jwg_A_SolidG", [&](TJGdata& jg) { jg.A_SolidG(x, y, r, he, ka, sa, da, ri); });
}
// Takes nothing but the handle, so whatever it begins is kept in that handle's TJGdata; the
// matching jwg_A_EndCurve has to be called on the same handle.
int jwg_A_BeginCurve(jwg_data* h) {
  return GuardState(h, "jwg_A_BeginCurve", [](TJGdata& jg) { jg.A_BeginCurve(); });
}
int jwg_A_EndCurve(jwg_data* h) {
  return GuardState(h, "jwg_A_EndCurve", [](TJGdata& jg) { jg.A_EndCurve(); });
}

}  // extern "C"
