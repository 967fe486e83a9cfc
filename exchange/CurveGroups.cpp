// Curve groups of appended lines: A_BeginCurve opens a curve as a "pl" line of the exchange file
// does for the reader, and the lines appended until A_EndCurve carry its number, so that
// S_EntAllp writes them back as one polyline. The number is new: above every curve number that
// a stored line carries (the lists are public and writable, so a transform may have set one above
// the reader's count) and above the reader's own count, which follows it, so that a file read
// afterwards numbers its curves past it.
//
// A transform that appends many curves calls A_BeginCurve once per curve, so each call looks only
// at the lines stored since the call before and keeps the highest number seen: one look per line
// over the whole run, where looking at every line on every call grew with the square of the
// drawing. A number that a transform sets in place on a line that an earlier call has already
// looked at is therefore not seen.
#include <algorithm>
#include <climits>
#include <cstddef>

#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"

void TJGdata::A_BeginCurve() {
  const auto lines = jwwgaibu::Lines(static_cast<const TJGdata&>(*this));
  // Fewer lines than were seen (a count lowered in place, DataFree): the highest number seen may
  // have gone with them, so look at all again.
  if (static_cast<std::size_t>(w_CrvSeenN) > lines.size()) {
    w_CrvSeenN = 0;
    w_CrvHigh = 0;
  }
  for (std::size_t i = static_cast<std::size_t>(w_CrvSeenN); i < lines.size(); ++i) {
    w_CrvHigh = std::max(w_CrvHigh, lines[i].CrvNo);
  }
  w_CrvSeenN = static_cast<int>(lines.size());
  const int highest = std::max(w_CrvNo, w_CrvHigh);
  // With INT_MAX in use there is no new number: the lines stay single lines.
  if (highest == INT_MAX) {
    w_ACrvNo = 0;
    return;
  }
  w_CrvNo = highest + 1;
  w_ACrvNo = w_CrvNo;
}

void TJGdata::A_EndCurve() { w_ACrvNo = 0; }
