// Appending a copy of a stored record (exchange/AppendCopy.h). The record is copied into a
// local before anything grows: the caller may hand an entry of the very list that the append
// moves. The copy then goes in by the append steps that the reader and the A_ operations share
// (AppendEntity), and replaces the working attributes that those steps put into it.
#include "exchange/AppendCopy.h"

#include <utility>
#include <vector>

namespace jwwgaibu::detail {

struct AppendAccess {
  template <class T>
  static int Append(TJGdata& jg, T copy, TJwwEntKind kind, int& count, std::vector<T>& list) {
    T& entity = jg.AppendEntity(static_cast<int>(kind), count, list);
    entity = std::move(copy);
    return count - 1;
  }

  static int Line(TJGdata& jg, TJwwEntLine copy) {
    copy.CrvNo = jg.w_ACrvNo;
    return Append(jg, std::move(copy), TJwwEntKind::Line, jg.EntLineN, jg.EntLine);
  }
};

}  // namespace jwwgaibu::detail

namespace jwwgaibu {

using detail::AppendAccess;

int AppendCopy(TJGdata& jg, const TJwwEntLine& record) { return AppendAccess::Line(jg, record); }
int AppendCopy(TJGdata& jg, const TJwwEntCircle& record) {
  return AppendAccess::Append(jg, record, TJwwEntKind::Circle, jg.EntCircN, jg.EntCirc);
}
int AppendCopy(TJGdata& jg, const TJwwEntArc& record) {
  return AppendAccess::Append(jg, record, TJwwEntKind::Arc, jg.EntArcN, jg.EntArc);
}
int AppendCopy(TJGdata& jg, const TJwwEntText& record) {
  return AppendAccess::Append(jg, record, TJwwEntKind::Text, jg.EntTextN, jg.EntText);
}
int AppendCopy(TJGdata& jg, const TJwwEntPnt& record) {
  return AppendAccess::Append(jg, record, TJwwEntKind::Point, jg.EntPntN, jg.EntPnt);
}
int AppendCopy(TJGdata& jg, const TJwwEntMark& record) {
  return AppendAccess::Append(jg, record, TJwwEntKind::Mark, jg.EntMarkN, jg.EntMark);
}
int AppendCopy(TJGdata& jg, const TJwwEntDim& record) {
  return AppendAccess::Append(jg, record, TJwwEntKind::Dimension, jg.EntDimN, jg.EntDim);
}
int AppendCopy(TJGdata& jg, const TJwwEntBlk& record) {
  return AppendAccess::Append(jg, record, TJwwEntKind::Block, jg.EntBlkN, jg.EntBlk);
}
int AppendCopy(TJGdata& jg, const TJwwEntSld2& record) {
  return AppendAccess::Append(jg, record, TJwwEntKind::Solid2, jg.EntSld2N, jg.EntSld2);
}
int AppendCopy(TJGdata& jg, const TJwwEntSld3& record) {
  return AppendAccess::Append(jg, record, TJwwEntKind::Solid3, jg.EntSld3N, jg.EntSld3);
}
int AppendCopy(TJGdata& jg, const TJwwEntSld4& record) {
  return AppendAccess::Append(jg, record, TJwwEntKind::Solid4, jg.EntSld4N, jg.EntSld4);
}

// The forms with a kind: the single-kind records check it and go on as above.
#define M726_APPEND_COPY_OF_KIND(Record, Kind)                          \
  int AppendCopy(TJGdata& jg, const Record& record, TJwwEntKind kind) { \
    return kind == TJwwEntKind::Kind ? AppendCopy(jg, record) : -1;     \
  }
M726_APPEND_COPY_OF_KIND(TJwwEntLine, Line)
M726_APPEND_COPY_OF_KIND(TJwwEntCircle, Circle)
M726_APPEND_COPY_OF_KIND(TJwwEntArc, Arc)
M726_APPEND_COPY_OF_KIND(TJwwEntText, Text)
M726_APPEND_COPY_OF_KIND(TJwwEntPnt, Point)
M726_APPEND_COPY_OF_KIND(TJwwEntMark, Mark)
M726_APPEND_COPY_OF_KIND(TJwwEntDim, Dimension)
M726_APPEND_COPY_OF_KIND(TJwwEntBlk, Block)
M726_APPEND_COPY_OF_KIND(TJwwEntSld2, Solid2)
M726_APPEND_COPY_OF_KIND(TJwwEntSld3, Solid3)
M726_APPEND_COPY_OF_KIND(TJwwEntSld4, Solid4)
#undef M726_APPEND_COPY_OF_KIND

int AppendCopy(TJGdata& jg, const TJwwEntSldC& record, TJwwEntKind kind) {
  if (kind == TJwwEntKind::SolidC) {
    return AppendAccess::Append(jg, record, kind, jg.EntSldCN, jg.EntSldC);
  }
  if (kind == TJwwEntKind::SolidE) {
    return AppendAccess::Append(jg, record, kind, jg.EntSldEN, jg.EntSldE);
  }
  return -1;
}

int AppendCopy(TJGdata& jg, const TJwwEntSldD& record, TJwwEntKind kind) {
  if (kind == TJwwEntKind::SolidO) {
    return AppendAccess::Append(jg, record, kind, jg.EntSldON, jg.EntSldO);
  }
  if (kind == TJwwEntKind::SolidG) {
    return AppendAccess::Append(jg, record, kind, jg.EntSldGN, jg.EntSldG);
  }
  return -1;
}

}  // namespace jwwgaibu
