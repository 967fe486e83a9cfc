// How the attribute operations bring a given value into the host's range. The attribute lines
// (S_) and the append operations (A_) both follow these rules: an appended entity must carry
// the attribute that a line written with the same arguments would have set.
#pragma once

#include "common/MyFunc.h"

namespace attribute_rules {

inline constexpr int kSerialMode = 1;  // the mode in which a value is a serial number, not a code
inline constexpr int kCurrentWidth = -1;  // the width that stands for the host's current width
inline constexpr int kMaxWidth = 30000;
inline constexpr int kMaxMjs = 10;
inline constexpr int kMaxMbs = 8;
inline constexpr int kMaxRGB = 16777215;
// The colour code under which a solid carries an RGB colour of its own ("lc10 " lines).
inline constexpr int kSolidColourCode = 10;

// A value outside low..high is not clamped to the nearer end but replaced by 0, as the host
// treats it.
inline int ZeroOutside(int v, int low, int high) { return (v < low || v > high) ? 0 : v; }

inline bool IsTextKind(int mjs) { return mjs >= 0 && mjs <= kMaxMjs; }

inline int Width(int wid, int currentWidth) {
  return ZeroOutside(wid == kCurrentWidth ? currentWidth : wid, 0, kMaxWidth);
}

inline int BasePoint(int mbs) { return ZeroOutside(mbs, 0, kMaxMbs); }

inline int SolidColour(int rgb) { return ZeroOutside(rgb, 0, kMaxRGB); }

// Each component outside 0..255 counts as 0.
inline int SolidColourOfRGB(int r, int g, int b) {
  return RGBValue(ZeroOutside(r, 0, 255), ZeroOutside(g, 0, 255), ZeroOutside(b, 0, 255));
}

// An empty name and "<>" mean the host's current font.
inline const String& FontOrCurrent(const String& fnt, const String& currentFont) {
  return (fnt.empty() || fnt == u"<>") ? currentFont : fnt;
}

}  // namespace attribute_rules
