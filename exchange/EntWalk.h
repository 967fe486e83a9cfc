// The walk over the stored entities in drawing order: the order list EntNo, entry by entry,
// hands each entity to the caller together with its kind. The kind says which record it is
// (the two kinds sc and se share TJwwEntSldC, so and sg share TJwwEntSldD), so a visitor is
// usually a generic lambda:
//
//   jwwgaibu::ForEachEntity(jg, [](TJwwEntKind kind, const auto& entity) {
//     if constexpr (std::is_same_v<std::decay_t<decltype(entity)>, TJwwEntCircle>) ...
//   });
//
// or an overload set with one operator() per record type. The visitor must accept every
// record type: TJwwEntLine, TJwwEntCircle, TJwwEntArc, TJwwEntText, TJwwEntPnt, TJwwEntMark,
// TJwwEntDim, TJwwEntBlk, TJwwEntSld2, TJwwEntSld3, TJwwEntSld4, TJwwEntSldC, TJwwEntSldD.
//
// Block insertions are handed too (the re-emission skips them). Order entries whose kind code
// is none of 1..15 or whose index is outside the entries in use of its list name no entity and
// are skipped. The walk covers the entities stored when it starts; on the state given
// non-const, the visitor may change the record it is handed (to move it, say).
//
// The record is a reference into its list, valid only until the next append: the lists grow a
// block of 1000 entries at a time, and the append that opens a new block moves the whole list
// (with 1000 circles stored, the visitor's first A_Circle does). A visitor that appends copies
// its record first, or collects what is to be appended and appends it after the walk:
//
//   jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind, const auto& entity) {
//     if constexpr (std::is_same_v<std::decay_t<decltype(entity)>, TJwwEntCircle>) {
//       const TJwwEntCircle c = entity;  // a copy: the append below may move `entity`
//       jg.A_Circle(c.cx + 10, c.cy, c.cr);
//     }
//   });
//
// The entities appended during a walk are not visited.
#pragma once

#include <cstddef>
#include <vector>

#include "exchange/EntKind.h"
#include "exchange/JwwGaibu.h"

namespace jwwgaibu {
namespace detail {

template <class List, class Visit>
void VisitEntry(TJwwEntKind kind, List& list, int count, int no, Visit& visit) {
  if (no < 0 || no >= count || static_cast<size_t>(no) >= list.size()) return;
  visit(kind, list[static_cast<size_t>(no)]);
}

// State is TJGdata or const TJGdata; the records are handed with the same constness.
template <class State, class Visit>
void WalkEntities(State& jg, Visit& visit) {
  size_t n = jg.EntN > 0 ? static_cast<size_t>(jg.EntN) : 0;
  if (n > jg.EntNo.size()) n = jg.EntNo.size();
  for (size_t i = 0; i < n; ++i) {
    const TJwwEntNo e = jg.EntNo[i];
    if (!IsEntKind(e.yn)) continue;
    const auto kind = static_cast<TJwwEntKind>(e.yn);
    switch (kind) {
      case TJwwEntKind::Line: VisitEntry(kind, jg.EntLine, jg.EntLineN, e.no, visit); break;
      case TJwwEntKind::Circle: VisitEntry(kind, jg.EntCirc, jg.EntCircN, e.no, visit); break;
      case TJwwEntKind::Arc: VisitEntry(kind, jg.EntArc, jg.EntArcN, e.no, visit); break;
      case TJwwEntKind::Text: VisitEntry(kind, jg.EntText, jg.EntTextN, e.no, visit); break;
      case TJwwEntKind::Point: VisitEntry(kind, jg.EntPnt, jg.EntPntN, e.no, visit); break;
      case TJwwEntKind::Mark: VisitEntry(kind, jg.EntMark, jg.EntMarkN, e.no, visit); break;
      case TJwwEntKind::Dimension: VisitEntry(kind, jg.EntDim, jg.EntDimN, e.no, visit); break;
      case TJwwEntKind::Block: VisitEntry(kind, jg.EntBlk, jg.EntBlkN, e.no, visit); break;
      case TJwwEntKind::Solid2: VisitEntry(kind, jg.EntSld2, jg.EntSld2N, e.no, visit); break;
      case TJwwEntKind::Solid3: VisitEntry(kind, jg.EntSld3, jg.EntSld3N, e.no, visit); break;
      case TJwwEntKind::Solid4: VisitEntry(kind, jg.EntSld4, jg.EntSld4N, e.no, visit); break;
      case TJwwEntKind::SolidC: VisitEntry(kind, jg.EntSldC, jg.EntSldCN, e.no, visit); break;
      case TJwwEntKind::SolidE: VisitEntry(kind, jg.EntSldE, jg.EntSldEN, e.no, visit); break;
      case TJwwEntKind::SolidO: VisitEntry(kind, jg.EntSldO, jg.EntSldON, e.no, visit); break;
      case TJwwEntKind::SolidG: VisitEntry(kind, jg.EntSldG, jg.EntSldGN, e.no, visit); break;
    }
  }
}

}  // namespace detail

// Hands every stored entity, in drawing order, to visit(kind, const record&).
template <class Visit>
void ForEachEntity(const TJGdata& jg, Visit&& visit) {
  detail::WalkEntities(jg, visit);
}

// Hands every stored entity, in drawing order, to visit(kind, record&); the visitor may change
// the record (its fields, not the lists).
template <class Visit>
void ForEachEntity(TJGdata& jg, Visit&& visit) {
  detail::WalkEntities(jg, visit);
}

}  // namespace jwwgaibu
