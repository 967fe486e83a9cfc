// Curve groups of appended lines: A_BeginCurve opens a curve as a "pl" line of the exchange file
// does for the reader, and the lines appended until A_EndCurve carry its number, so that
// S_EntAllp writes them back as one polyline. The number is new: above every curve number that
// a stored line carries (the lists are public and writable, so the reader's count alone is not
// enough) and above the reader's own count, which follows it, so that a file read afterwards
// numbers its curves past it.
#include <climits>

#include "exchange/EntViews.h"
#include "exchange/JwwGaibu.h"

void TJGdata::A_BeginCurve() {
  int highest = w_CrvNo;
  for (const TJwwEntLine& l : jwwgaibu::Lines(static_cast<const TJGdata&>(*this))) {
    if (l.CrvNo > highest) highest = l.CrvNo;
  }
  // With INT_MAX in use there is no new number: the lines stay single lines.
  if (highest == INT_MAX) {
    w_ACrvNo = 0;
    return;
  }
  w_CrvNo = highest + 1;
  w_ACrvNo = w_CrvNo;
}

void TJGdata::A_EndCurve() { w_ACrvNo = 0; }
