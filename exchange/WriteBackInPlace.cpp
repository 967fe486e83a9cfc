// The write-back that keeps the order of the order list: a transform that changes a few records
// and writes the rest back with them leaves everything else where it was. The lines of a curve
// group are written together, as one polyline, at the place of the group's first line.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "exchange/EntityKinds.h"
#include "exchange/JwwGaibu.h"

namespace {

constexpr int kKeepStored = -1;
constexpr int kEscapeInterval = 100;

bool IsLayerNumber(int v) { return v >= 0 && v <= 15; }

// The stored line at `index`, or null when the index names no line in use.
const TJwwEntLine* StoredLine(const TJGdata& jg, int index) {
  if (index < 0 || index >= jg.EntLineN || static_cast<std::size_t>(index) >= jg.EntLine.size()) {
    return nullptr;
  }
  return &jg.EntLine[static_cast<std::size_t>(index)];
}

}  // namespace

void TJGdata::S_EntAllInPlace(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
  w_EscStopped = false;
  if (Zusun) SendMem(u"bz");
  const int n = EntN <= 0 ? 0
                          : static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(EntN),
                                                                   EntNo.size()));
  // The lines of each curve, in order-list order: (curve number, line index), sorted by curve.
  std::vector<std::pair<int, int>> curves;
  for (int i = 0; i < n; ++i) {
    const TJwwEntNo& e = EntNo[static_cast<std::size_t>(i)];
    if (e.yn != entity_kind::kLine) continue;
    const TJwwEntLine* line = StoredLine(*this, e.no);
    if (line != nullptr && line->CrvNo > 0) curves.emplace_back(line->CrvNo, e.no);
  }
  std::stable_sort(curves.begin(), curves.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> written;  // curve numbers already written, sorted

  for (int i = 0; i < n; ++i) {
    if (i % kEscapeInterval == 0 && EscapePressed()) {
      StopJwwGaibu();
      w_EscStopped = true;
      return;
    }
    const TJwwEntNo& e = EntNo[static_cast<std::size_t>(i)];
    const TJwwEntLine* line = e.yn == entity_kind::kLine ? StoredLine(*this, e.no) : nullptr;
    if (line == nullptr || line->CrvNo <= 0) {
      SendEntAt(i, a1, a2, a3, a4, a5, a6, a7, a8);
      continue;
    }
    const int curve = line->CrvNo;
    const auto done = std::lower_bound(written.begin(), written.end(), curve);
    if (done != written.end() && *done == curve) continue;  // joined its group's polyline
    written.insert(done, curve);
    // The first line's attributes before "pl": an attribute line inside would end the curve
    // for the host's reader; the group's later lines write theirs only where they differ.
    const TJwwEntAttr& att = line->att;
    S_LGrp(IsLayerNumber(a1) ? a1 : att.LGrp);
    S_Lay(IsLayerNumber(a2) ? a2 : att.Lay);
    S_Col(a3 != kKeepStored ? a3 : att.Col, 0);
    S_Ltp(a4 != kKeepStored ? a4 : att.Ltp, 0);
    S_Wid(a5 != kKeepStored ? a5 : att.Wid);
    S_PLineStart();
    auto member = std::lower_bound(curves.begin(), curves.end(), std::make_pair(curve, 0),
                                   [](const auto& a, const auto& b) { return a.first < b.first; });
    for (; member != curves.end() && member->first == curve; ++member) {
      SendEntLine(member->second, a1, a2, a3, a4, a5);
    }
    S_PLineEnd();
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}
