// The output side through the C interface: TJGdata's S_ operations, the answer's own lines and
// the re-emission, one entry point each.
#include "capi/Handle.h"

using namespace jwwgaibu::capi;

extern "C" {

// The output operations work on the answer held in the handle. The benchmarks show the order for a
// complete answer: S_Init, then the writing operations, then saving; an answer written again from
// the same drawing starts with S_Init again.
int jwg_S_Init(jwg_data* h) { return GuardState(h, "jwg_S_Init", [](TJGdata& jg) { jg.S_Init(); }); }
// The line is handed to SendMem as given once it has been converted. NULL and bad UTF-8 are
// refused before that, so a refused line adds nothing to the answer.
int jwg_SendMem(jwg_data* h, const char* line) {
  return WithText(h, "jwg_SendMem", line, [](TJGdata& jg, String s) { jg.SendMem(std::move(s)); });
}
// WithText passes its string as an rvalue, which binds to this const reference without being moved
// from. The entry points whose lambda takes a String by value, such as jwg_S_Font, take the string
// over instead.
int jwg_S_Comment(jwg_data* h, const char* text) {
  return WithText(h, "jwg_S_Comment", text, [](TJGdata& jg, const String& s) { jg.S_Comment(s); });
}
int jwg_S_Area(jwg_data* h) { return GuardState(h, "jwg_S_Area", [](TJGdata& jg) { jg.S_Area(); }); }
int jwg_S_LGrp(jwg_data* h, int32_t lgrp) {
  return GuardState(h, "jwg_S_LGrp", [&](TJGdata& jg) { jg.S_LGrp(lgrp); });
}
int jwg_S_Lay(jwg_data* h, int32_t lay) {
  return GuardState(h, "jwg_S_Lay", [&](TJGdata& jg) { jg.S_Lay(lay); });
}
int jwg_S_Col(jwg_data* h, int32_t col, int32_t mode) {
  return GuardState(h, "jwg_S_Col", [&](TJGdata& jg) { jg.S_Col(col, mode); });
}
int jwg_S_Ltp(jwg_data* h, int32_t ltp, int32_t mode) {
  return GuardState(h, "jwg_S_Ltp", [&](TJGdata& jg) { jg.S_Ltp(ltp, mode); });
}
int jwg_S_Wid(jwg_data* h, int32_t wid) {
  return GuardState(h, "jwg_S_Wid", [&](TJGdata& jg) { jg.S_Wid(wid); });
}
// The three doubles stand between the integers, so an argument put in the wrong place would be
// converted silently instead of being refused by the compiler.
int jwg_S_Mjs(jwg_data* h, int32_t mjs, double mw, double mh, double md, int32_t col,
              int32_t mode) {
  return GuardState(h, "jwg_S_Mjs", [&](TJGdata& jg) { jg.S_Mjs(mjs, mw, mh, md, col, mode); });
}
int jwg_S_Mbs(jwg_data* h, int32_t mbs) {
  return GuardState(h, "jwg_S_Mbs", [&](TJGdata& jg) { jg.S_Mbs(mbs); });
}
int jwg_S_Font(jwg_data* h, const char* font) {
  return WithText(h, "jwg_S_Font", font, [](TJGdata& jg, String s) { jg.S_Font(std::move(s)); });
}
int jwg_S_PCol(jwg_data* h, int32_t col, int32_t mode) {
  return GuardState(h, "jwg_S_PCol", [&](TJGdata& jg) { jg.S_PCol(col, mode); });
}
int jwg_S_SCol(jwg_data* h, int32_t col) {
  return GuardState(h, "jwg_S_SCol", [&](TJGdata& jg) { jg.S_SCol(col); });
}
int jwg_S_SColRGB(jwg_data* h, int32_t r, int32_t g, int32_t b) {
  return GuardState(h, "jwg_S_SColRGB", [&](TJGdata& jg) { jg.S_SColRGB(r, g, b); });
}
int jwg_S_Attr(jwg_data* h, int32_t att) {
  return GuardState(h, "jwg_S_Attr", [&](TJGdata& jg) { jg.S_Attr(att); });
}
// C has no overloading, so the five-argument form of S_Attr needs a name of its own beside
// jwg_S_Attr.
int jwg_S_Attr5(jwg_data* h, int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  return GuardState(h, "jwg_S_Attr5", [&](TJGdata& jg) {
    // The casts make each argument exactly an int, so that the choice among the S_Attr overloads
    // does not depend on what int32_t is on the platform.
    jg.S_Attr(static_cast<int>(at1), static_cast<int>(at2), static_cast<int>(at3),
              static_cast<int>(at4), static_cast<int>(at5));
  });
}
int jwg_S_Line(jwg_data* h, double x1, double y1, double x2, double y2) {
  return GuardState(h, "jwg_S_Line", [&](TJGdata& jg) { jg.S_Line(x1, y1, x2, y2); });
}
// The polyline calls share state that lives in the handle's TJGdata: only S_PLineSet carries
// coordinates, and the others take none. One sequence must therefore stay on one handle, and calls
// for two polylines must not be mixed on it.
int jwg_S_PLineStart(jwg_data* h) {
  return GuardState(h, "jwg_S_PLineStart", [](TJGdata& jg) { jg.S_PLineStart(); });
}
int jwg_S_PLineEnd(jwg_data* h) {
  return GuardState(h, "jwg_S_PLineEnd", [](TJGdata& jg) { jg.S_PLineEnd(); });
}
int jwg_S_PLine(jwg_data* h) { return GuardState(h, "jwg_S_PLine", [](TJGdata& jg) { jg.S_PLine(); }); }
int jwg_S_PLineReset(jwg_data* h) {
  return GuardState(h, "jwg_S_PLineReset", [](TJGdata& jg) { jg.S_PLineReset(); });
}
int jwg_S_PLineSet(jwg_data* h, double px1, double py1, double px2, double py2) {
  return GuardState(h, "jwg_S_PLineSet", [&](TJGdata& jg) { jg.S_PLineSet(px1, py1, px2, py2); });
}
int jwg_S_Ten(jwg_data* h, double x, double y) {
  return GuardState(h, "jwg_S_Ten", [&](TJGdata& jg) { jg.S_Ten(x, y); });
}
int jwg_S_Mark(jwg_data* h, double x, double y, double bai, double ang, int32_t cod) {
  return GuardState(h, "jwg_S_Mark", [&](TJGdata& jg) { jg.S_Mark(x, y, bai, ang, cod); });
}
int jwg_S_Circle(jwg_data* h, double x, double y, double r) {
  return GuardState(h, "jwg_S_Circle", [&](TJGdata& jg) { jg.S_Circle(x, y, r); });
}
// The argument order is that of jwg_A_Arc, with sa and ea before he and ka, and again differs from
// the solids further down.
int jwg_S_Arc(jwg_data* h, double x, double y, double r, double sa, double ea, double he,
              double ka) {
  return GuardState(h, "jwg_S_Arc", [&](TJGdata& jg) { jg.S_Arc(x, y, r, sa, ea, he, ka); });
}
// The text comes last in the C signature and in S_Text alike. An empty string passes and reaches
// S_Text; only NULL is refused.
int jwg_S_Text(jwg_data* h, int32_t no, double x1, double y1, double x2, double y2,
               const char* text) {
  return WithText(h, "jwg_S_Text", text,
                  [&](TJGdata& jg, const String& s) { jg.S_Text(no, x1, y1, x2, y2, s); });
}
// The four l coordinates come first and the four t coordinates after them. All eight are doubles,
// so their order here and in the forwarded call has to be kept by hand.
int jwg_S_Dim(jwg_data* h, double lx1, double ly1, double lx2, double ly2, double tx1,
              double ty1, double tx2, double ty2, const char* text) {
  return WithText(h, "jwg_S_Dim", text, [&](TJGdata& jg, const String& s) {
    jg.S_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, s);
  });
}
int jwg_S_Solid2(jwg_data* h, double x1, double y1, double x2, double y2) {
  return GuardState(h, "jwg_S_Solid2", [&](TJGdata& jg) { jg.S_Solid2(x1, y1, x2, y2); });
}
int jwg_S_Solid3(jwg_data* h, double x1, double y1, double x2, double y2, double x3, double y3) {
  return GuardState(h, "jwg_S_Solid3", [&](TJGdata& jg) { jg.S_Solid3(x1, y1, x2, y2, x3, y3); });
}
int jwg_S_Solid4(jwg_data* h, double x1, double y1, double x2, double y2, double x3, double y3,
                 double x4, double y4) {
  return GuardState(h, "jwg_S_Solid4",
                    [&](TJGdata& jg) { jg.S_Solid4(x1, y1, x2, y2, x3, y3, x4, y4); });
}
// After the radius come he, ka, sa and da, then an integer code. The append side has the same
// order, so a change to one signature calls for the same change in the other.
int jwg_S_SolidC(jwg_data* h, double x, double y, double r, double he, double ka, double sa,
                 double da, int32_t cod) {
  return GuardState(h, "jwg_S_SolidC", [&](TJGdata& jg) { jg.S_SolidC(x, y, r, he, ka, sa, da, cod); });
}
int jwg_S_SolidD(jwg_data* h, double x, double y, double r, double he, double ka, double sa,
                 double da, int32_t cod) {
  return GuardState(h, "jwg_S_SolidD", [&](TJGdata& jg) { jg.S_SolidD(x, y, r, he, ka, sa, da, cod); });
}
// As in jwg_S_SolidG, the final argument is a double and not the integer code of jwg_S_SolidC and
// jwg_S_SolidD.
int jwg_S_SolidO(jwg_data* h, double x, double y, double r, double he, double ka, double sa,
                 double da, double ri) {
  return GuardState(h, "jwg_S_SolidO", [&](TJGdata& jg) { jg.S_SolidO(x, y, r, he, ka, sa, da, ri); });
}
int jwg_S_SolidG(jwg_data* h, double x, double y, double r, double he, double ka, double sa,
                 double da, double ri) {
  return GuardState(h, "jwg_S_SolidG", [&](TJGdata& jg) { jg.S_SolidG(x, y, r, he, ka, sa, da, ri); });
}
// Writes stored entities into the answer; passing -1 for all eight numbers, as the benchmarks do,
// writes the drawing back whole. The numbers are not checked here. JWG_OK says only that nothing
// was thrown, so whether Escape cut the writing short has to be asked with jwg_EscapeStopped.
int jwg_S_EntAll(jwg_data* h, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                 int32_t a6, int32_t a7, int32_t a8) {
  return GuardState(h, "jwg_S_EntAll",
                    [&](TJGdata& jg) { jg.S_EntAll(a1, a2, a3, a4, a5, a6, a7, a8); });
}
// Takes the same eight numbers as jwg_S_EntAll, but is the variant that the benchmark uses for
// entities sharing a curve number, even when members of one curve lie far apart in the drawing.
int jwg_S_EntAllp(jwg_data* h, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                  int32_t a6, int32_t a7, int32_t a8) {
  return GuardState(h, "jwg_S_EntAllp",
                    [&](TJGdata& jg) { jg.S_EntAllp(a1, a2, a3, a4, a5, a6, a7, a8); });
}
int jwg_S_EntAllInPlace(jwg_data* h, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                        int32_t a6, int32_t a7, int32_t a8) {
  return GuardState(h, "jwg_S_EntAllInPlace",
                    [&](TJGdata& jg) { jg.S_EntAllInPlace(a1, a2, a3, a4, a5, a6, a7, a8); });
}
// Uses Guard directly because it has a pointer to check and an answer to give, which GuardState
// has no way to report. The return value tells whether the question could be answered; the answer
// itself is 1 or 0 in the caller's variable, which is left alone on failure.
int jwg_EscapeStopped(jwg_data* h, int32_t* stopped) {
  return Guard(h, "jwg_EscapeStopped", [&] {
    if (stopped == nullptr) return NullArgument("stopped");
    *stopped = h->jg.EscapeStopped() ? 1 : 0;
    return Ok();
  });
}
// The benchmarks call this before S_Init whenever they write the same loaded drawing out once
// more. The stored entities survive it, since the next S_EntAll there runs without loading the
// file again.
int jwg_StopJwwGaibu(jwg_data* h) {
  return GuardState(h, "jwg_StopJwwGaibu", [](TJGdata& jg) { jg.StopJwwGaibu(); });
}

}  // extern "C"
