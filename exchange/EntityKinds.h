// The kind codes of the entity order list (TJwwEntNo::yn). The reader, the append operations and
// the re-emission must agree on them: an entry written under one code is looked up under it.
#pragma once

namespace entity_kind {

inline constexpr int kLine = 1;
inline constexpr int kCircle = 2;
inline constexpr int kArc = 3;
inline constexpr int kText = 4;
inline constexpr int kPoint = 5;
inline constexpr int kMark = 6;
inline constexpr int kDimension = 7;
inline constexpr int kBlock = 8;  // block insertion: stored, never written back
inline constexpr int kSolid2 = 9;
inline constexpr int kSolid3 = 10;
inline constexpr int kSolid4 = 11;
inline constexpr int kSolidC = 12;
inline constexpr int kSolidE = 13;
inline constexpr int kSolidO = 14;
inline constexpr int kSolidG = 15;

inline constexpr int kFirst = kLine;
inline constexpr int kLast = kSolidG;

}  // namespace entity_kind
