// The library's records and their C twins: copying one into the other, field by field, and
// finding a kind's list in the drawing state.
#pragma once

#include <vector>

#include "capi/Handle.h"
#include "exchange/JwwGaibu.h"

namespace jwwgaibu::capi {

// Out: the library's record as the C record; its texts are handed out by `h` (with `h` NULL
// the text pointers are left as they are). In: the C record as the library's record; false
// when one of its texts is not UTF-8.
void Out(jwg_data* h, const TJwwEntAttr& r, jwg_attr& c);
void In(const jwg_attr& c, TJwwEntAttr& r);
#define JWG_RECORD_PAIR(R, C)                    \
  void Out(jwg_data* h, const R& r, C& c);       \
  bool In(const C& c, R& r);
JWG_RECORD_PAIR(TJwwEntLine, jwg_line)
JWG_RECORD_PAIR(TJwwEntCircle, jwg_circle)
JWG_RECORD_PAIR(TJwwEntArc, jwg_arc)
JWG_RECORD_PAIR(TJwwEntText, jwg_text)
JWG_RECORD_PAIR(TJwwEntPnt, jwg_point_ent)
JWG_RECORD_PAIR(TJwwEntMark, jwg_mark)
JWG_RECORD_PAIR(TJwwEntDim, jwg_dim)
JWG_RECORD_PAIR(TJwwEntBlk, jwg_block)
JWG_RECORD_PAIR(TJwwEntSld2, jwg_solid2)
JWG_RECORD_PAIR(TJwwEntSld3, jwg_solid3)
JWG_RECORD_PAIR(TJwwEntSld4, jwg_solid4)
JWG_RECORD_PAIR(TJwwEntSldC, jwg_solid_c)
JWG_RECORD_PAIR(TJwwEntSldD, jwg_solid_d)
#undef JWG_RECORD_PAIR

// Whether `size` is the size of C as some version of this interface declared it. Each struct
// has had one size so far; one that grows adds its older sizes here.
template <class C>
bool KnownSize(size_t size) {
  return size == sizeof(C);
}

// The kind's list, its count and its C record type: `each(list, count, (C*)nullptr)`. False
// for a code that is no kind.
template <class Each>
bool WithKind(TJGdata& jg, int kind, Each&& each) {
  switch (kind) {
    case JWG_KIND_LINE: each(jg.EntLine, jg.EntLineN, static_cast<jwg_line*>(nullptr)); return true;
    case JWG_KIND_CIRCLE: each(jg.EntCirc, jg.EntCircN, static_cast<jwg_circle*>(nullptr)); return true;
    case JWG_KIND_ARC: each(jg.EntArc, jg.EntArcN, static_cast<jwg_arc*>(nullptr)); return true;
    case JWG_KIND_TEXT: each(jg.EntText, jg.EntTextN, static_cast<jwg_text*>(nullptr)); return true;
    case JWG_KIND_POINT: each(jg.EntPnt, jg.EntPntN, static_cast<jwg_point_ent*>(nullptr)); return true;
    case JWG_KIND_MARK: each(jg.EntMark, jg.EntMarkN, static_cast<jwg_mark*>(nullptr)); return true;
    case JWG_KIND_DIMENSION: each(jg.EntDim, jg.EntDimN, static_cast<jwg_dim*>(nullptr)); return true;
    case JWG_KIND_BLOCK: each(jg.EntBlk, jg.EntBlkN, static_cast<jwg_block*>(nullptr)); return true;
    case JWG_KIND_SOLID_2: each(jg.EntSld2, jg.EntSld2N, static_cast<jwg_solid2*>(nullptr)); return true;
    case JWG_KIND_SOLID_3: each(jg.EntSld3, jg.EntSld3N, static_cast<jwg_solid3*>(nullptr)); return true;
    case JWG_KIND_SOLID_4: each(jg.EntSld4, jg.EntSld4N, static_cast<jwg_solid4*>(nullptr)); return true;
    case JWG_KIND_SOLID_C: each(jg.EntSldC, jg.EntSldCN, static_cast<jwg_solid_c*>(nullptr)); return true;
    case JWG_KIND_SOLID_E: each(jg.EntSldE, jg.EntSldEN, static_cast<jwg_solid_c*>(nullptr)); return true;
    case JWG_KIND_SOLID_O: each(jg.EntSldO, jg.EntSldON, static_cast<jwg_solid_d*>(nullptr)); return true;
    case JWG_KIND_SOLID_G: each(jg.EntSldG, jg.EntSldGN, static_cast<jwg_solid_d*>(nullptr)); return true;
  }
  return false;
}

// The number of entries in use: the count, at most the list's length, none when negative.
template <class T>
int InUseCount(const std::vector<T>& list, int count) {
  if (count <= 0) return 0;
  return static_cast<size_t>(count) < list.size() ? count : static_cast<int>(list.size());
}

// Whether first .. first + n - 1 lies within 0 .. count - 1 (n = 0 anywhere up to count).
inline bool WithinCount(int32_t first, int32_t n, int count) {
  return first >= 0 && n >= 0 && static_cast<long long>(first) + n <= count;
}

}  // namespace jwwgaibu::capi
