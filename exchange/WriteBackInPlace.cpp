// The write-back that keeps the order of the order list: a transform that changes a few records
// and writes the rest back with them leaves everything else where it was. The lines of a curve
// group are written together, as one polyline, at the place of the group's first line.
#include <algorithm>
#include <cstddef>
#include <unordered_map>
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
  // The curve groups, numbered 0, 1, ... as first met along the order list: the group of each
  // position that holds a line of a curve (-1 for any other), and the lines of each group in
  // order-list order, group after group (`start[g]` up to `start[g + 1]`). One look per position
  // and one per line, however the curve numbers run.
  std::vector<int> groupAt(static_cast<std::size_t>(n), -1);
  std::unordered_map<int, int> groupOf;
  std::vector<std::size_t> start;  // the count of each group's lines first
  for (int i = 0; i < n; ++i) {
    const TJwwEntNo& e = EntNo[static_cast<std::size_t>(i)];
    if (e.yn != entity_kind::kLine) continue;
    const TJwwEntLine* line = StoredLine(*this, e.no);
    if (line == nullptr || line->CrvNo <= 0) continue;
    const auto [at, added] = groupOf.try_emplace(line->CrvNo, static_cast<int>(start.size()));
    if (added) start.push_back(0);
    groupAt[static_cast<std::size_t>(i)] = at->second;
    ++start[static_cast<std::size_t>(at->second)];
  }
  const std::size_t groups = start.size();
  start.push_back(0);
  for (std::size_t g = 0, sum = 0; g <= groups; ++g) {
    const std::size_t count = start[g];
    start[g] = sum;
    sum += count;
  }
  std::vector<int> members(start[groups]);
  std::vector<std::size_t> next(start.begin(), start.end() - 1);
  for (int i = 0; i < n; ++i) {
    const int group = groupAt[static_cast<std::size_t>(i)];
    if (group < 0) continue;
    members[next[static_cast<std::size_t>(group)]++] = EntNo[static_cast<std::size_t>(i)].no;
  }
  std::vector<bool> written(groups, false);

  for (int i = 0; i < n; ++i) {
    if (i % kEscapeInterval == 0 && EscapePressed()) {
      StopJwwGaibu();
      w_EscStopped = true;
      return;
    }
    const int group = groupAt[static_cast<std::size_t>(i)];
    if (group < 0) {
      SendEntAt(i, a1, a2, a3, a4, a5, a6, a7, a8);
      continue;
    }
    const std::size_t g = static_cast<std::size_t>(group);
    if (written[g]) continue;  // joined its group's polyline
    written[g] = true;
    const TJwwEntLine* line = StoredLine(*this, EntNo[static_cast<std::size_t>(i)].no);
    // The first line's attributes before "pl": an attribute line inside would end the curve
    // for the host's reader; the group's later lines write theirs only where they differ.
    const TJwwEntAttr& att = line->att;
    S_LGrp(IsLayerNumber(a1) ? a1 : att.LGrp);
    S_Lay(IsLayerNumber(a2) ? a2 : att.Lay);
    S_Col(a3 != kKeepStored ? a3 : att.Col, 0);
    S_Ltp(a4 != kKeepStored ? a4 : att.Ltp, 0);
    S_Wid(a5 != kKeepStored ? a5 : att.Wid);
    S_PLineStart();
    for (std::size_t m = start[g]; m < start[g + 1]; ++m) {
      SendEntLine(members[m], a1, a2, a3, a4, a5);
    }
    S_PLineEnd();
  }
  S_LGrp(CurLGrp);
  S_Lay(CurLay);
}
