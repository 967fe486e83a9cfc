// The kind codes of entities as a named enumeration: the `yn` of each entry of the order list
// EntNo (TJwwEntNo), which says in which typed list of TJGdata the entity is stored. The
// numbers are those of the exchange file's reader and never change.
#pragma once

#include <string_view>

enum class TJwwEntKind : int {
  Line = 1,       // EntLine, TJwwEntLine: a line of four numbers (no key)
  Circle = 2,     // EntCirc, TJwwEntCircle: "ci" with 3 numbers
  Arc = 3,        // EntArc, TJwwEntArc: "ci" with 7 numbers
  Text = 4,       // EntText, TJwwEntText: "ch", "cv", "cs", ... "c2"
  Point = 5,      // EntPnt, TJwwEntPnt: "pt" with 2 numbers
  Mark = 6,       // EntMark, TJwwEntMark: "pt" with 5 numbers (point mark)
  Dimension = 7,  // EntDim, TJwwEntDim: "msg", a line, a "cs" text
  Block = 8,      // EntBlk, TJwwEntBlk: "BL"; stored, never written back
  Solid2 = 9,     // EntSld2, TJwwEntSld2: "sl" of two points
  Solid3 = 10,    // EntSld3, TJwwEntSld3: "sl" of three points
  Solid4 = 11,    // EntSld4, TJwwEntSld4: "sl" of four points
  SolidC = 12,    // EntSldC, TJwwEntSldC: "sc"
  SolidE = 13,    // EntSldE, TJwwEntSldC: "se"
  SolidO = 14,    // EntSldO, TJwwEntSldD: "so"
  SolidG = 15,    // EntSldG, TJwwEntSldD: "sg"
};

inline constexpr TJwwEntKind kFirstEntKind = TJwwEntKind::Line;
inline constexpr TJwwEntKind kLastEntKind = TJwwEntKind::SolidG;

// Whether `yn` is the code of a kind (1..15). Order-list entries with any other code name no
// entity and are skipped by the re-emission and by the walk.
constexpr bool IsEntKind(int yn) {
  return yn >= static_cast<int>(kFirstEntKind) && yn <= static_cast<int>(kLastEntKind);
}

// The kind's name in English ("line", "point mark", "solid sc", ...); "" for a code that is none.
constexpr std::string_view EntKindName(TJwwEntKind kind) {
  switch (kind) {
    case TJwwEntKind::Line: return "line";
    case TJwwEntKind::Circle: return "circle";
    case TJwwEntKind::Arc: return "arc";
    case TJwwEntKind::Text: return "text";
    case TJwwEntKind::Point: return "point";
    case TJwwEntKind::Mark: return "point mark";
    case TJwwEntKind::Dimension: return "dimension";
    case TJwwEntKind::Block: return "block insertion";
    case TJwwEntKind::Solid2: return "solid of two points";
    case TJwwEntKind::Solid3: return "solid of three points";
    case TJwwEntKind::Solid4: return "solid of four points";
    case TJwwEntKind::SolidC: return "solid sc";
    case TJwwEntKind::SolidE: return "solid se";
    case TJwwEntKind::SolidO: return "solid so";
    case TJwwEntKind::SolidG: return "solid sg";
  }
  return "";
}
