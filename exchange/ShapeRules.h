// The tests by which the shape lines (S_) and the append operations (A_) tell that values
// describe no shape, and the values they put in place of ones the host cannot draw. Both sides
// follow them, so that an appended entity is one that would have been written.
//
// Two tolerances are in play: points coincide when both coordinate differences are strictly
// below 1e-10, while a single value (a direction, a flatness) counts as zero, and a radius as
// missing, when it is at most 1e-10. A difference of exactly 1e-10 thus keeps two points apart.
#pragma once

#include <cmath>

#include "common/MyFunc.h"

namespace shape_rules {

inline constexpr double kTolerance = 1e-10;

inline bool PointsCoincide(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < kTolerance && std::fabs(y1 - y2) < kTolerance;
}

inline bool IsZero(double v) { return std::fabs(v) <= kTolerance; }

inline bool IsMissingRadius(double r) { return r <= kTolerance; }

// The ring solids (so, sg) need an inner radius that is there and stays inside the outer one.
inline bool IsRingMissing(double r, double h, double ri) {
  return IsMissingRadius(r) || IsMissingRadius(ri) || ri >= r - kTolerance || IsZero(h);
}

// The last values that the host takes for the circular solids sc and se.
inline bool IsSolidCCode(int cod) { return cod == -1 || cod == 0 || cod == 5 || cod == 100; }
inline bool IsSolidECode(int cod) { return cod == 0 || cod == 100; }

// Mark codes outside the host's range -7..11 become -3.
inline int MarkCode(int cod) { return (cod < -7 || cod > 11) ? -3 : cod; }

// A scale of zero would draw no mark; it becomes 1.
inline double MarkScale(double bai) { return IsZero(bai) ? 1.0 : bai; }

// A text that the host would show as nothing: blanks and control characters only.
// Tested in place, as RemoveBlanks(m).empty() would answer, without building the reduced text.
inline bool HasNoVisibleCharacter(const String& m) {
  for (char16_t c : m) {
    if (c != u'\u3000' && c != u' ' && c >= u'\u0020') return false;
  }
  return true;
}

// The measured length of a dimension line as its text. It is rounded to the nearest multiple
// of 1e-10 in extended precision, so that rounding noise of the distance (99.99999999999999
// for 100) does not show in the text.
inline String MeasuredLength(double x1, double y1, double x2, double y2) {
  const double d = PointDistance(x1, y1, x2, y2);
  const long double steps = std::trunc(static_cast<long double>(d) / 1e-10L + 0.5L);
  const double rounded = static_cast<double>(steps * 1e-10L);
  return FloatToText(rounded);
}

}  // namespace shape_rules
