// Shared functions of the drafting tool and the exchange library: number <-> text conversions
// that are locale-free and exact, plane geometry helpers, UTF-16 text helpers and thin wrappers
// over the platform (files, keyboard, locale casing).
//
// Texts are UTF-16 (`String`), counted and indexed in code units from 0. None of these
// functions throws on bad input: text that is not a number reads as 0, an index out of range
// gives an empty text.
#pragma once

#include <string>

using String = std::u16string;

// The whole text as a signed 32-bit integer, or 0. Grammar: spaces (U+0020), an optional sign,
// then decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X" (at most eight,
// taken as a 32-bit pattern, so "$FFFFFFFF" is -1). Nothing may follow the digits. A decimal
// value outside the 32-bit range gives 0.
int StrToIntZero(const String& s);

// StrToIntZero for a value that may be mistyped: true and `v` the value where the text is a
// number by that grammar (the same value StrToIntZero gives), false with `v` untouched where
// StrToIntZero gives 0 for want of one (empty, not a number, a decimal outside the 32-bit range,
// more than eight hexadecimal digits).
bool TryStrToInt(const String& s, int& v);

// Decimal digits with a leading minus sign for negative values.
String IntToText(int v);

// The whole text as a decimal number, or 0. Grammar: spaces (U+0020), an optional sign, digits
// with an optional fraction after a point (either side may be empty, not both), an optional
// exponent (E or e, optional sign, at least one digit). Nothing may follow. A value that does
// not fit a double reads as 0.
double StrToFloatZero(const String& s);

// StrToFloatZero for a value that may be mistyped: true and `v` the value where the text is a
// number by that grammar (the same value, bit for bit, that StrToFloatZero gives: -0 for "-0",
// and 0 for a value too small for a double, which is a number that rounds to 0), false with
// `v` untouched where StrToFloatZero gives 0 for want of one (empty, not a number, a value too
// large for a double).
bool TryStrToFloat(const String& s, double& v);

// 15 significant digits, correctly rounded, trailing zeros dropped, the point as separator.
// Plain notation for decimal exponents -3..15 (value = 0.d1d2... x 10^e), otherwise scientific:
// 1E-5, 1.5E20. Infinities and not-a-number give INF, -INF, NAN.
String FloatToText(double v);

// Turns (x, y) counter-clockwise about (ox, oy) by `angle` degrees:
//   rx = (ox + cos a * (x - ox)) - sin a * (y - oy),  ry = (oy + sin a * (x - ox)) + cos a * (y - oy)
// in this order, with a = angle * (3.14159265358979 / 180). That pi has 15 significant digits,
// 3.2e-15 below the true value, and it is part of the results that drawings have always had:
// cos of 90 degrees is then 1.6e-15, not 0, so a quarter turn of (100, 0) about (0, 0) gives
// (1.6192e-13, 100), and sin of 180 degrees is 3.2e-15, so a half turn of (20, 10) about
// (10, 10) ends 3.2e-14 off y = 10. The factor, the angle in radians, its sine and cosine and
// every step are carried in long double (the x87 extended format with g++ and MinGW on x86;
// plain double where long double is no wider), and rx, ry are rounded to double once at the
// end. Compare results with a tolerance (SamePoint: 1e-10), never with the exact turn.
void RotatePoint(double x, double y, double ox, double oy, double angle, double& rx, double& ry);

// The angle in [0, 360) degrees; values within 1e-10 of 0 or 360 become 0. Ends for every
// input: a non-finite angle gives 0.
double NormalizeAngle(double a);

// The distance sqrt((x2 - x1)^2 + (y2 - y1)^2), with no constant of its own. The differences,
// their squares, the sum and the square root are carried in long double (as in RotatePoint)
// and rounded to double once at the end: within a unit in the last place of the exact
// distance, and exact where the exact distance is a double that the squares hold exactly
// (3, 4 gives 5). With the x87 extended format, squares beyond the double range do not
// overflow: PointDistance(0, 0, 3e200, 4e200) is 5e200 within a unit in the last place.
double PointDistance(double x1, double y1, double x2, double y2);

// |a - b| <= 1e-10.
bool SameFloat(double a, double b);
bool SamePoint(double x1, double y1, double x2, double y2);

int TextLength(const String& s);

// The code unit at `index` as a text of length 1; the index must lie inside the text.
String TextCharAt(const String& s, int index);

// Upper case by the user's locale with full Unicode casing; full-width letters stay full-width.
String UpperText(const String& s);

// 0-based position of the first occurrence of `sub` in `s`; -1 when absent or either is empty.
int TextPos(const String& sub, const String& s);

// The text from `index` to its end; a negative index counts as 0.
String TextFrom(const String& s, int index);

// At most `count` code units from `index` on; a negative index counts as 0 and does not shorten
// the count.
String TextMid(const String& s, int index, int count);

// The text without U+3000, U+0020 and every code unit below U+0020.
String RemoveBlanks(const String& s);

// True for U+0020..U+007E and U+FF61..U+FF9F; longer texts are compared ordinally against those
// one-character bounds.
bool IsHalfWidthChar(const String& s);

// 1 for a leading high surrogate, 2 for a leading low surrogate, else 0 (also for "").
int SurrogateKind(const String& s);

// False for an empty name; otherwise whether the file exists (links followed).
bool FileExistsSafe(const String& fileName);

// False for an empty name; otherwise deletes the file and tells whether that worked.
bool TryDeleteFile(const String& fileName);

// True when the Escape key is down at the moment of the call.
bool EscapePressed();

// r + g * 256 + b * 65536, without masking (wraps like the 32-bit integer it is).
int RGBValue(int r, int g, int b);
