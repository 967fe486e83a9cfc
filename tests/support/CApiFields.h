// The fields of each record of the C interface and of the library, listed once: the C records
// carry the library's field names, so one list reads both. Numbers come out as doubles, texts
// as UTF-8, so that a C record and a library record compare as two vectors.
#pragma once

#include <string>
#include <vector>

#include "capi/jwwgaibu.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"

namespace testing_support {

#define M726_ATT_FIELDS(X) X(att.IPNo) X(att.LGrp) X(att.Lay) X(att.Col) X(att.Ltp) X(att.Wid) X(att.Attr)

// The numbers of a record, in declaration order.
template <class R>
struct Numbers;

#define M726_AS_DOUBLE(f) static_cast<double>(r.f),
#define M726_NUMBERS(C, R, LIST)                                         \
  template <>                                                            \
  struct Numbers<C> {                                                    \
    static std::vector<double> Of(const C& r) { return {LIST(M726_AS_DOUBLE)}; } \
  };                                                                     \
  template <>                                                            \
  struct Numbers<R> {                                                    \
    static std::vector<double> Of(const R& r) { return {LIST(M726_AS_DOUBLE)}; } \
  };

#define M726_L(X) M726_ATT_FIELDS(X) X(CrvNo) X(x1) X(y1) X(x2) X(y2)
#define M726_CI(X) M726_ATT_FIELDS(X) X(cx) X(cy) X(cr)
#define M726_AR(X) M726_ATT_FIELDS(X) X(cx) X(cy) X(cr) X(sa) X(ea) X(he) X(ka)
#define M726_TX(X) \
  M726_ATT_FIELDS(X) X(no) X(cc) X(cn) X(mw) X(mh) X(md) X(x1) X(y1) X(x2) X(y2)
#define M726_PT(X) M726_ATT_FIELDS(X) X(px) X(py)
#define M726_MK(X) M726_ATT_FIELDS(X) X(px) X(py) X(bai) X(ang) X(cod)
#define M726_DM(X)                                                                         \
  M726_ATT_FIELDS(X) X(lin.att.IPNo) X(lin.att.LGrp) X(lin.att.Lay) X(lin.att.Col)         \
      X(lin.att.Ltp) X(lin.att.Wid) X(lin.att.Attr) X(lin.CrvNo) X(lin.x1) X(lin.y1)       \
          X(lin.x2) X(lin.y2) X(txt.att.IPNo) X(txt.att.LGrp) X(txt.att.Lay) X(txt.att.Col) \
              X(txt.att.Ltp) X(txt.att.Wid) X(txt.att.Attr) X(txt.no) X(txt.cc) X(txt.cn)   \
                  X(txt.mw) X(txt.mh) X(txt.md) X(txt.x1) X(txt.y1) X(txt.x2) X(txt.y2)
#define M726_BL(X) M726_ATT_FIELDS(X) X(px) X(py)
#define M726_S2(X) M726_ATT_FIELDS(X) X(Color) X(x1) X(y1) X(x2) X(y2)
#define M726_S3(X) M726_ATT_FIELDS(X) X(Color) X(x1) X(y1) X(x2) X(y2) X(x3) X(y3)
#define M726_S4(X) M726_ATT_FIELDS(X) X(Color) X(x1) X(y1) X(x2) X(y2) X(x3) X(y3) X(x4) X(y4)
#define M726_SC(X) M726_ATT_FIELDS(X) X(Color) X(cx) X(cy) X(cr) X(he) X(ka) X(sa) X(da) X(fl)
#define M726_SD(X) M726_ATT_FIELDS(X) X(Color) X(cx) X(cy) X(cr) X(he) X(ka) X(sa) X(da) X(ri)

M726_NUMBERS(jwg_line, TJwwEntLine, M726_L)
M726_NUMBERS(jwg_circle, TJwwEntCircle, M726_CI)
M726_NUMBERS(jwg_arc, TJwwEntArc, M726_AR)
M726_NUMBERS(jwg_text, TJwwEntText, M726_TX)
M726_NUMBERS(jwg_point_ent, TJwwEntPnt, M726_PT)
M726_NUMBERS(jwg_mark, TJwwEntMark, M726_MK)
M726_NUMBERS(jwg_dim, TJwwEntDim, M726_DM)
M726_NUMBERS(jwg_block, TJwwEntBlk, M726_BL)
M726_NUMBERS(jwg_solid2, TJwwEntSld2, M726_S2)
M726_NUMBERS(jwg_solid3, TJwwEntSld3, M726_S3)
M726_NUMBERS(jwg_solid4, TJwwEntSld4, M726_S4)
M726_NUMBERS(jwg_solid_c, TJwwEntSldC, M726_SC)
M726_NUMBERS(jwg_solid_d, TJwwEntSldD, M726_SD)

// Adds `step` to every number of a record (integers too), so that no field keeps its value.
#define M726_ADD_STEP(f) r.f = static_cast<decltype(r.f)>(r.f + step);
#define M726_STEPPER(C, LIST) \
  inline void AddToEveryNumber(C& r, int step) { LIST(M726_ADD_STEP) }
M726_STEPPER(jwg_line, M726_L)
M726_STEPPER(jwg_circle, M726_CI)
M726_STEPPER(jwg_arc, M726_AR)
M726_STEPPER(jwg_text, M726_TX)
M726_STEPPER(jwg_point_ent, M726_PT)
M726_STEPPER(jwg_mark, M726_MK)
M726_STEPPER(jwg_dim, M726_DM)
M726_STEPPER(jwg_block, M726_BL)
M726_STEPPER(jwg_solid2, M726_S2)
M726_STEPPER(jwg_solid3, M726_S3)
M726_STEPPER(jwg_solid4, M726_S4)
M726_STEPPER(jwg_solid_c, M726_SC)
M726_STEPPER(jwg_solid_d, M726_SD)

// The texts of a record, as UTF-8 (a NULL pointer as the empty text).
inline std::string Utf8(const char* s) { return s == nullptr ? std::string() : std::string(s); }
inline std::string Utf8(const String& s) { return platform::Utf16ToUtf8(s); }
template <class R>
std::vector<std::string> TextsOf(const R&) {
  return {};
}
inline std::vector<std::string> TextsOf(const jwg_text& r) { return {Utf8(r.fo), Utf8(r.st)}; }
inline std::vector<std::string> TextsOf(const TJwwEntText& r) { return {Utf8(r.fo), Utf8(r.st)}; }
inline std::vector<std::string> TextsOf(const jwg_dim& r) { return TextsOf(r.txt); }
inline std::vector<std::string> TextsOf(const TJwwEntDim& r) { return TextsOf(r.txt); }
inline std::vector<std::string> TextsOf(const jwg_block& r) { return {Utf8(r.nam)}; }
inline std::vector<std::string> TextsOf(const TJwwEntBlk& r) { return {Utf8(r.nam)}; }

}  // namespace testing_support
