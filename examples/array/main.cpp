// array: an example external transform built on JwwGaibu. It reads the drawing that the host
// handed over in JWC_TEMP.TXT (in the program's own folder), adds N copies of it, copy k moved
// by k times DX, DY, writes the drawing with its copies back in its place, answers "hr" and
// saves the exchange file for the host.
//
// Usage: array N DX DY   (N a whole number 1..1000; DX, DY numbers with a point as decimal
//                         separator)
// array.bat, beside this file, asks the host's user for the number of copies and the offset
// and runs it. With the host stand-in of the m726 project:
//   m726host --tool-dir DIR --drawing drawing.txt --hand-over array.bat 2 30,0
//
// A value that is mistyped or out of range is refused: the program writes nothing, so the host
// reads "hq" alone and keeps its drawing as it was. So does an Escape that stops the writing
// back. Copies that would reach beyond 1e300 are refused with "hq" and a comment saying so.
//
// Every copy keeps the attributes of its original (layer group, layer, colours, line type,
// width, text kind and font). A curve (a polyline, lines that share a curve number) is copied
// as a curve of its own in each copy, so the host gets one polyline per curve and copy.
#include <map>
#include <type_traits>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/AppendCopy.h"
#include "exchange/EntKind.h"
#include "exchange/EntViews.h"
#include "exchange/EntWalk.h"
#include "exchange/ExchangeFilePath.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "exchange/WriteBack.h"
#include "platform/System.h"

namespace {

constexpr int kKeep = -1;  // the override of S_EntAllp that keeps each entity's own value
constexpr int kMostCopies = 1000;

// Moves the points of each kind of record; texts keep their direction vector.
struct Mover {
  double dx, dy;

  void Move(double& x, double& y) const {
    x += dx;
    y += dy;
  }
  void operator()(TJwwEntLine& l) const {
    Move(l.x1, l.y1);
    Move(l.x2, l.y2);
  }
  void operator()(TJwwEntCircle& c) const { Move(c.cx, c.cy); }
  void operator()(TJwwEntArc& a) const { Move(a.cx, a.cy); }
  void operator()(TJwwEntText& t) const { Move(t.x1, t.y1); }
  void operator()(TJwwEntPnt& p) const { Move(p.px, p.py); }
  void operator()(TJwwEntMark& m) const { Move(m.px, m.py); }
  void operator()(TJwwEntDim& d) const {
    (*this)(d.lin);
    (*this)(d.txt);
  }
  void operator()(TJwwEntBlk& b) const { Move(b.px, b.py); }
  void operator()(TJwwEntSld2& s) const {
    Move(s.x1, s.y1);
    Move(s.x2, s.y2);
  }
  void operator()(TJwwEntSld3& s) const {
    Move(s.x1, s.y1);
    Move(s.x2, s.y2);
    Move(s.x3, s.y3);
  }
  void operator()(TJwwEntSld4& s) const {
    Move(s.x1, s.y1);
    Move(s.x2, s.y2);
    Move(s.x3, s.y3);
    Move(s.x4, s.y4);
  }
  void operator()(TJwwEntSldC& s) const { Move(s.cx, s.cy); }
  void operator()(TJwwEntSldD& s) const { Move(s.cx, s.cy); }
};

// Whether the farthest copy of each record that can be drawn can be drawn too. The copies in
// between lie between the record and its farthest copy, so they can then be drawn as well; a
// record that cannot be drawn is copied as it is.
bool CopiesDrawable(TJGdata& jg, int copies, double dx, double dy) {
  bool drawable = true;
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind, const auto& entity) {
    if (!drawable || !jwwgaibu::Drawable(entity)) return;
    auto farthest = entity;
    Mover{copies * dx, copies * dy}(farthest);
    drawable = jwwgaibu::Drawable(farthest);
  });
  return drawable;
}

// Appends the copies. Every entity but the lines of curves is copied as the walk hands it over:
// the walk covers the entities stored when it starts, so the copies are not copied again. The
// record handed over lives in the list that AppendCopy grows, so it is copied once, before the
// first append; the copies are moved before they go in.
// The lines of each curve are copied afterwards, one curve at a time between A_BeginCurve and
// A_EndCurve, from the list itself: AppendCopy takes a stored record as it is, and the copy is
// moved in place through the writable view.
void AppendCopies(TJGdata& jg, int copies, double dx, double dy) {
  std::map<int, std::vector<int>> curves;  // curve number -> indexes of its lines, in order
  jwwgaibu::ForEachEntity(jg, [&](TJwwEntKind kind, const auto& entity) {
    if constexpr (std::is_same_v<std::decay_t<decltype(entity)>, TJwwEntLine>) {
      if (entity.CrvNo > 0) {
        curves[entity.CrvNo].push_back(static_cast<int>(&entity - jg.EntLine.data()));
        return;
      }
    }
    const auto original = entity;
    for (int k = 1; k <= copies; ++k) {
      auto copy = original;
      Mover{k * dx, k * dy}(copy);
      jwwgaibu::AppendCopy(jg, copy, kind);
    }
  });
  for (int k = 1; k <= copies; ++k) {
    for (const auto& [curve, lines] : curves) {
      jg.A_BeginCurve();
      for (int index : lines) {
        const int copy = jwwgaibu::AppendCopy(jg, jg.EntLine[static_cast<size_t>(index)]);
        Mover{k * dx, k * dy}(jwwgaibu::Lines(jg)[static_cast<size_t>(copy)]);
      }
      jg.A_EndCurve();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitCommandLine(argc, argv);
  const std::vector<String>& args = platform::CommandLineArguments();
  const String exchangeFile = jwwgaibu::ExchangeFileBesideProgram();
  TJGdata jg;
  int copies = 0;
  double dx = 0.0, dy = 0.0;
  // A mistyped value: nothing written, the file says "hq" and the host keeps its drawing.
  if (args.size() < 3 || !TryStrToInt(args[0], copies) || copies < 1 || copies > kMostCopies ||
      !TryStrToFloat(args[1], dx) || !TryStrToFloat(args[2], dy)) {
    return jg.SaveTempFile(exchangeFile) ? 0 : 1;
  }

  jg.OpenTempFile(exchangeFile);
  if (!CopiesDrawable(jg, copies, dx, dy)) {
    // No copies: "hq" keeps the host's drawing, and the comment says why.
    jg.S_Comment(u"array: not done, the copies would reach beyond 1e300");
    jg.SendMem(u"hq");
    return jg.SaveTempFile(exchangeFile) ? 0 : 1;
  }
  AppendCopies(jg, copies, dx, dy);
  jg.S_Init();  // before the first line: the host knows none of our attributes yet
  // Block insertions first: S_EntAllp ends by setting the host's current layer group and layer
  // back, which should stay the last word. Curves come back as polylines, after the rest.
  jwwgaibu::SendBlockInsertions(jg);
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  if (jg.EscapeStopped()) {
    jg.StopJwwGaibu();  // not even the closing layer lines: "hq" alone keeps the drawing
  } else {
    jg.S_Comment(u"array " + IntToText(copies) + u" " + FloatToText(dx) + u" " + FloatToText(dy));
    jg.SendMem(u"hr");
  }
  return jg.SaveTempFile(exchangeFile) ? 0 : 1;
}
