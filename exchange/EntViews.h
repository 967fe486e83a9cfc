// Read-only views of the entries in use of each list of TJGdata. Every list with a count grows
// in whole blocks of 1000 entries, so its length is not the number of entries: a range-for
// over EntLine walks up to 999 empty records. These views span exactly the first `count`
// entries (clipped to the list's length, and empty for a negative count, since both fields are
// public), so
//
//   for (const TJwwEntLine& l : jwwgaibu::Lines(jg)) ...
//
// sees the stored lines and nothing else. A view refers into the state: it stays valid until
// that list next grows (the reader, an A_ operation, SendMem, the polyline operations) or is
// emptied (DataInit, DataFree, StopJwwGaibu). To add entities use the A_ operations; a
// push_back onto a list leaves its count, and so what is written back, unchanged.
//
// On a non-const TJGdata the same functions give writable views (std::span<T>), to change
// stored records in place:
//
//   for (TJwwEntCircle& c : jwwgaibu::Circles(jg)) c.cr *= 2;
//
// with the same lifetime rule: an append (A_ operation, AppendCopy) may move the list, so take
// the view again after it, or keep an index instead of a reference. A writable view changes
// records only, never a count; it converts to the read-only view where one is wanted.
#pragma once

// std::span below: below C++20 the compiler says so here and reads no further of this header,
// instead of stopping deep inside it.
#if __cplusplus < 202002L && !(defined(_MSVC_LANG) && _MSVC_LANG >= 202002L)
#error "JwwGaibu needs C++20: compile with -std=c++20 (the CMake target JwwGaibu::jwwgaibu asks for it)"
#else

#include <cstddef>
#include <span>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace jwwgaibu {

// The first `count` entries of `list`, at most its length; none for a count below 1.
template <class T>
std::span<const T> InUse(const std::vector<T>& list, int count) {
  if (count <= 0) return {};
  const size_t n = static_cast<size_t>(count) < list.size() ? static_cast<size_t>(count)
                                                            : list.size();
  return std::span<const T>(list.data(), n);
}

// The same, writable.
template <class T>
std::span<T> InUse(std::vector<T>& list, int count) {
  if (count <= 0) return {};
  const size_t n = static_cast<size_t>(count) < list.size() ? static_cast<size_t>(count)
                                                            : list.size();
  return std::span<T>(list.data(), n);
}

// The entity order list: one entry (kind code, index in its list) per entity, in drawing order.
inline std::span<const TJwwEntNo> EntOrder(const TJGdata& jg) { return InUse(jg.EntNo, jg.EntN); }

inline std::span<const TJwwEntLine> Lines(const TJGdata& jg) {
  return InUse(jg.EntLine, jg.EntLineN);
}
inline std::span<const TJwwEntCircle> Circles(const TJGdata& jg) {
  return InUse(jg.EntCirc, jg.EntCircN);
}
inline std::span<const TJwwEntArc> Arcs(const TJGdata& jg) { return InUse(jg.EntArc, jg.EntArcN); }
inline std::span<const TJwwEntText> Texts(const TJGdata& jg) {
  return InUse(jg.EntText, jg.EntTextN);
}
inline std::span<const TJwwEntPnt> Points(const TJGdata& jg) {
  return InUse(jg.EntPnt, jg.EntPntN);
}
inline std::span<const TJwwEntMark> Marks(const TJGdata& jg) {
  return InUse(jg.EntMark, jg.EntMarkN);
}
inline std::span<const TJwwEntDim> Dimensions(const TJGdata& jg) {
  return InUse(jg.EntDim, jg.EntDimN);
}
inline std::span<const TJwwEntBlk> Blocks(const TJGdata& jg) {
  return InUse(jg.EntBlk, jg.EntBlkN);
}
inline std::span<const TJwwEntSld2> Solids2(const TJGdata& jg) {
  return InUse(jg.EntSld2, jg.EntSld2N);
}
inline std::span<const TJwwEntSld3> Solids3(const TJGdata& jg) {
  return InUse(jg.EntSld3, jg.EntSld3N);
}
inline std::span<const TJwwEntSld4> Solids4(const TJGdata& jg) {
  return InUse(jg.EntSld4, jg.EntSld4N);
}
inline std::span<const TJwwEntSldC> SolidsC(const TJGdata& jg) {
  return InUse(jg.EntSldC, jg.EntSldCN);
}
inline std::span<const TJwwEntSldC> SolidsE(const TJGdata& jg) {
  return InUse(jg.EntSldE, jg.EntSldEN);
}
inline std::span<const TJwwEntSldD> SolidsO(const TJGdata& jg) {
  return InUse(jg.EntSldO, jg.EntSldON);
}
inline std::span<const TJwwEntSldD> SolidsG(const TJGdata& jg) {
  return InUse(jg.EntSldG, jg.EntSldGN);
}

// The output line list: the lines that SaveTempFile will write, in order.
inline std::span<const String> OutputLines(const TJGdata& jg) { return InUse(jg.t_Mem, jg.t_MemN); }
// The polyline buffer: the segments collected since the last S_PLineReset.
inline std::span<const TJwwPLine> PolylineSegments(const TJGdata& jg) {
  return InUse(jg.t_PLine, jg.t_PLineN);
}

// Writable views of the same lists, on a non-const state (see the head of this file).
inline std::span<TJwwEntNo> EntOrder(TJGdata& jg) { return InUse(jg.EntNo, jg.EntN); }
inline std::span<TJwwEntLine> Lines(TJGdata& jg) { return InUse(jg.EntLine, jg.EntLineN); }
inline std::span<TJwwEntCircle> Circles(TJGdata& jg) { return InUse(jg.EntCirc, jg.EntCircN); }
inline std::span<TJwwEntArc> Arcs(TJGdata& jg) { return InUse(jg.EntArc, jg.EntArcN); }
inline std::span<TJwwEntText> Texts(TJGdata& jg) { return InUse(jg.EntText, jg.EntTextN); }
inline std::span<TJwwEntPnt> Points(TJGdata& jg) { return InUse(jg.EntPnt, jg.EntPntN); }
inline std::span<TJwwEntMark> Marks(TJGdata& jg) { return InUse(jg.EntMark, jg.EntMarkN); }
inline std::span<TJwwEntDim> Dimensions(TJGdata& jg) { return InUse(jg.EntDim, jg.EntDimN); }
inline std::span<TJwwEntBlk> Blocks(TJGdata& jg) { return InUse(jg.EntBlk, jg.EntBlkN); }
inline std::span<TJwwEntSld2> Solids2(TJGdata& jg) { return InUse(jg.EntSld2, jg.EntSld2N); }
inline std::span<TJwwEntSld3> Solids3(TJGdata& jg) { return InUse(jg.EntSld3, jg.EntSld3N); }
inline std::span<TJwwEntSld4> Solids4(TJGdata& jg) { return InUse(jg.EntSld4, jg.EntSld4N); }
inline std::span<TJwwEntSldC> SolidsC(TJGdata& jg) { return InUse(jg.EntSldC, jg.EntSldCN); }
inline std::span<TJwwEntSldC> SolidsE(TJGdata& jg) { return InUse(jg.EntSldE, jg.EntSldEN); }
inline std::span<TJwwEntSldD> SolidsO(TJGdata& jg) { return InUse(jg.EntSldO, jg.EntSldON); }
inline std::span<TJwwEntSldD> SolidsG(TJGdata& jg) { return InUse(jg.EntSldG, jg.EntSldGN); }
inline std::span<String> OutputLines(TJGdata& jg) { return InUse(jg.t_Mem, jg.t_MemN); }
inline std::span<TJwwPLine> PolylineSegments(TJGdata& jg) { return InUse(jg.t_PLine, jg.t_PLineN); }

}  // namespace jwwgaibu

#endif  // C++20
