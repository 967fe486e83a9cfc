// The kind codes of the entity order list (TJwwEntNo::yn) as plain integers for the reader, the
// append operations and the re-emission, which must agree on them: an entry written under one
// code is looked up under it. They are the installed enumeration TJwwEntKind (EntKind.h).
#pragma once

#include "exchange/EntKind.h"

namespace entity_kind {

inline constexpr int kLine = static_cast<int>(TJwwEntKind::Line);
inline constexpr int kCircle = static_cast<int>(TJwwEntKind::Circle);
inline constexpr int kArc = static_cast<int>(TJwwEntKind::Arc);
inline constexpr int kText = static_cast<int>(TJwwEntKind::Text);
inline constexpr int kPoint = static_cast<int>(TJwwEntKind::Point);
inline constexpr int kMark = static_cast<int>(TJwwEntKind::Mark);
inline constexpr int kDimension = static_cast<int>(TJwwEntKind::Dimension);
inline constexpr int kBlock = static_cast<int>(TJwwEntKind::Block);  // stored, never written back
inline constexpr int kSolid2 = static_cast<int>(TJwwEntKind::Solid2);
inline constexpr int kSolid3 = static_cast<int>(TJwwEntKind::Solid3);
inline constexpr int kSolid4 = static_cast<int>(TJwwEntKind::Solid4);
inline constexpr int kSolidC = static_cast<int>(TJwwEntKind::SolidC);
inline constexpr int kSolidE = static_cast<int>(TJwwEntKind::SolidE);
inline constexpr int kSolidO = static_cast<int>(TJwwEntKind::SolidO);
inline constexpr int kSolidG = static_cast<int>(TJwwEntKind::SolidG);

inline constexpr int kFirst = kLine;
inline constexpr int kLast = kSolidG;

}  // namespace entity_kind
