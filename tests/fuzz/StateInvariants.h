// Invariants of a drawing state that must hold after any input: every count within its list,
// every list grown in whole blocks, every order-list entry pointing at a stored entity, the
// layer indexes inside their tables. A broken invariant aborts, so the fuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace fuzz_support {

[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "state invariant broken: %s\n", what);
  std::abort();
}

inline void Expect(bool holds, const char* what) {
  if (!holds) Broken(what);
}

template <class T>
void CheckBlockList(int count, const std::vector<T>& list, const char* what) {
  Expect(count >= 0, what);
  const size_t expected = count == 0 ? list.size() : (static_cast<size_t>(count) + 999) / 1000 * 1000;
  Expect(static_cast<size_t>(count) <= list.size(), what);
  Expect(list.size() == expected, what);
}

inline int KindCount(const TJGdata& jg, int yn) {
  switch (yn) {
    case entity_kind::kLine: return jg.EntLineN;
    case entity_kind::kCircle: return jg.EntCircN;
    case entity_kind::kArc: return jg.EntArcN;
    case entity_kind::kText: return jg.EntTextN;
    case entity_kind::kPoint: return jg.EntPntN;
    case entity_kind::kMark: return jg.EntMarkN;
    case entity_kind::kDimension: return jg.EntDimN;
    case entity_kind::kBlock: return jg.EntBlkN;
    case entity_kind::kSolid2: return jg.EntSld2N;
    case entity_kind::kSolid3: return jg.EntSld3N;
    case entity_kind::kSolid4: return jg.EntSld4N;
    case entity_kind::kSolidC: return jg.EntSldCN;
    case entity_kind::kSolidE: return jg.EntSldEN;
    case entity_kind::kSolidO: return jg.EntSldON;
    case entity_kind::kSolidG: return jg.EntSldGN;
    default: Broken("unknown kind code in the order list");
  }
}

// `readOnly`: only the reader has touched the state, so the working layer and base point are
// still the reader's clamped values (the output side may store any value it was given).
inline void CheckState(TJGdata& jg, bool readOnly) {
  CheckBlockList(jg.EntN, jg.EntNo, "EntNo");
  CheckBlockList(jg.EntLineN, jg.EntLine, "EntLine");
  CheckBlockList(jg.EntCircN, jg.EntCirc, "EntCirc");
  CheckBlockList(jg.EntArcN, jg.EntArc, "EntArc");
  CheckBlockList(jg.EntTextN, jg.EntText, "EntText");
  CheckBlockList(jg.EntPntN, jg.EntPnt, "EntPnt");
  CheckBlockList(jg.EntMarkN, jg.EntMark, "EntMark");
  CheckBlockList(jg.EntDimN, jg.EntDim, "EntDim");
  CheckBlockList(jg.EntBlkN, jg.EntBlk, "EntBlk");
  CheckBlockList(jg.EntSld2N, jg.EntSld2, "EntSld2");
  CheckBlockList(jg.EntSld3N, jg.EntSld3, "EntSld3");
  CheckBlockList(jg.EntSld4N, jg.EntSld4, "EntSld4");
  CheckBlockList(jg.EntSldCN, jg.EntSldC, "EntSldC");
  CheckBlockList(jg.EntSldEN, jg.EntSldE, "EntSldE");
  CheckBlockList(jg.EntSldON, jg.EntSldO, "EntSldO");
  CheckBlockList(jg.EntSldGN, jg.EntSldG, "EntSldG");
  CheckBlockList(jg.t_MemN, jg.t_Mem, "t_Mem");
  Expect(jg.t_PLineN >= 0 && static_cast<size_t>(jg.t_PLineN) == jg.t_PLine.size(), "t_PLine");

  int perKind[entity_kind::kLast + 1] = {};
  for (int i = 0; i < jg.EntN; ++i) {
    const TJwwEntNo& e = jg.EntNo[i];
    const int count = KindCount(jg, e.yn);
    Expect(e.no >= 0 && e.no < count, "order-list entry outside its list");
    // Entities of one kind enter the order list in index order, each once.
    Expect(e.no == perKind[e.yn], "order-list entries out of sequence");
    ++perKind[e.yn];
  }
  for (int yn = entity_kind::kFirst; yn <= entity_kind::kLast; ++yn) {
    Expect(perKind[yn] == KindCount(jg, yn), "count differs from the order list");
  }

  Expect(jg.LGrpStat.size() == 16 && jg.LGrpName.size() == 16, "layer-group tables");
  Expect(jg.LayStat.size() == 256 && jg.LayName.size() == 256, "layer tables");
  Expect(jg.IPoints.size() == 100, "indicated points");
  Expect(jg.IPointN >= 0, "IPointN");
  Expect(jg.CurLGrp >= 0 && jg.CurLGrp <= 15, "CurLGrp");
  Expect(jg.CurLay >= 0 && jg.CurLay <= 15, "CurLay");
  if (!readOnly) return;
  const int lgrp = TJGdataTestAccess::LGrp(jg);
  const int lay = TJGdataTestAccess::Lay(jg);
  Expect(lgrp >= 0 && lgrp <= 15 && lay >= 0 && lay <= 15, "working layer outside its table");
  const int mbs = TJGdataTestAccess::Mbs(jg);
  Expect(mbs >= 0 && mbs <= 8, "base-point code");
}

}  // namespace fuzz_support
