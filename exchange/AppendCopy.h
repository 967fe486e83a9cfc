// Appending a copy of a stored record: the whole record, with every attribute it holds (layer
// group, layer, colour, line type, width, marks, indicated-point number, and a text's character
// kind, sizes, base point and font), as one new entity at the end of the order list:
//
//   for (const TJwwEntCircle& c : jwwgaibu::Circles(jg)) ...   // not while appending: see below
//   const int i = jwwgaibu::AppendCopy(jg, jg.EntCirc[0]);     // jg.EntCirc[i] is the copy
//
// The record may be an entry of jg's own lists: it is copied before the list grows, so the
// copy is whole even when the append moves the list (any reference into the list is invalid
// afterwards; the returned index stays good).
//
// What an A_ operation does and AppendCopy does not: it tests no shape (a record is stored as
// it is, as the reader stored it) and it neither reads nor changes the working attributes that
// the A_ setters set (A_LGrp, A_Col, ...) nor aCol and aSCol: an A_Line after it gets the same
// attributes as before it. What it shares with them: the order-list entry, the count, the list
// growing in blocks of 1000. A line's CrvNo is not kept: the copy belongs to the curve that
// A_BeginCurve opened, or to none (CrvNo 0), as an A_Line would, so that a copied curve does
// not join its original's polyline; copy a curve group between A_BeginCurve and A_EndCurve.
// A dimension's line part keeps its CrvNo (the re-emission does not read it).
//
// Block insertions (kind 8), for which there is no A_ operation, are appended too; S_EntAll and
// S_EntAllp do not write them back.
//
// Each returns the index of the copy in the list of its kind. The records of two kinds each
// (TJwwEntSldC: sc and se; TJwwEntSldD: so and sg) need the kind; every record type takes it,
// so that a visitor of ForEachEntity can pass its kind through:
//
//   jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind kind, const auto& e) {
//     ... jwwgaibu::AppendCopy(jg, e, kind) ...
//   });
//
// A kind that is not one of the record's appends nothing and gives -1.
#pragma once

#include "exchange/EntKind.h"
#include "exchange/JwwGaibu.h"

namespace jwwgaibu {

int AppendCopy(TJGdata& jg, const TJwwEntLine& record);
int AppendCopy(TJGdata& jg, const TJwwEntCircle& record);
int AppendCopy(TJGdata& jg, const TJwwEntArc& record);
int AppendCopy(TJGdata& jg, const TJwwEntText& record);
int AppendCopy(TJGdata& jg, const TJwwEntPnt& record);
int AppendCopy(TJGdata& jg, const TJwwEntMark& record);
int AppendCopy(TJGdata& jg, const TJwwEntDim& record);
int AppendCopy(TJGdata& jg, const TJwwEntBlk& record);
int AppendCopy(TJGdata& jg, const TJwwEntSld2& record);
int AppendCopy(TJGdata& jg, const TJwwEntSld3& record);
int AppendCopy(TJGdata& jg, const TJwwEntSld4& record);

// The same with the kind given; for sc/se and so/sg records the only form.
int AppendCopy(TJGdata& jg, const TJwwEntLine& record, TJwwEntKind kind);
int AppendCopy(TJGdata& jg, const TJwwEntCircle& record, TJwwEntKind kind);
int AppendCopy(TJGdata& jg, const TJwwEntArc& record, TJwwEntKind kind);
int AppendCopy(TJGdata& jg, const TJwwEntText& record, TJwwEntKind kind);
int AppendCopy(TJGdata& jg, const TJwwEntPnt& record, TJwwEntKind kind);
int AppendCopy(TJGdata& jg, const TJwwEntMark& record, TJwwEntKind kind);
int AppendCopy(TJGdata& jg, const TJwwEntDim& record, TJwwEntKind kind);
int AppendCopy(TJGdata& jg, const TJwwEntBlk& record, TJwwEntKind kind);
int AppendCopy(TJGdata& jg, const TJwwEntSld2& record, TJwwEntKind kind);
int AppendCopy(TJGdata& jg, const TJwwEntSld3& record, TJwwEntKind kind);
int AppendCopy(TJGdata& jg, const TJwwEntSld4& record, TJwwEntKind kind);
// kind SolidC (sc) or SolidE (se).
int AppendCopy(TJGdata& jg, const TJwwEntSldC& record, TJwwEntKind kind);
// kind SolidO (so) or SolidG (sg).
int AppendCopy(TJGdata& jg, const TJwwEntSldD& record, TJwwEntKind kind);

}  // namespace jwwgaibu
