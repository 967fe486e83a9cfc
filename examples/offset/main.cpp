// offset: an example external transform built on JwwGaibu. It reads the drawing that the host
// handed over in JWC_TEMP.TXT (in the program's own folder), moves every entity by DX, DY,
// writes the drawing back in its place, answers "hr" and saves the exchange file for the host.
//
// Usage: offset DX DY    (numbers with a point as decimal separator; a missing or unreadable
//                         value moves by 0)
// offset.bat, beside this file, asks the host's user for the two values and runs it. With the
// host stand-in of the m726 project:
//   m726host --tool-dir DIR --drawing drawing.txt --hand-over offset.bat 10 -5
//
// What moves: every point of an entity. A text's x2, y2 is not a point but the direction of
// its base line (a vector), so it stays as it is; so does the direction of a dimension's text.
#include <vector>

#include "common/MyFunc.h"
#include "exchange/EntKind.h"
#include "exchange/EntViews.h"
#include "exchange/EntWalk.h"
#include "exchange/ExchangeFilePath.h"
#include "exchange/JwwGaibu.h"
#include "exchange/WriteBack.h"
#include "platform/System.h"

namespace {

constexpr int kKeep = -1;  // the override of S_EntAllp that keeps each entity's own value

// Moves the points of each kind of record; texts keep their direction vector.
struct Mover {
  double dx, dy;

  void Move(double& x, double& y) const {
    x += dx;
    y += dy;
  }
  void operator()(TJwwEntKind, TJwwEntLine& l) const {
    Move(l.x1, l.y1);
    Move(l.x2, l.y2);
  }
  void operator()(TJwwEntKind, TJwwEntCircle& c) const { Move(c.cx, c.cy); }
  void operator()(TJwwEntKind, TJwwEntArc& a) const { Move(a.cx, a.cy); }
  void operator()(TJwwEntKind, TJwwEntText& t) const { Move(t.x1, t.y1); }
  void operator()(TJwwEntKind, TJwwEntPnt& p) const { Move(p.px, p.py); }
  void operator()(TJwwEntKind, TJwwEntMark& m) const { Move(m.px, m.py); }
  void operator()(TJwwEntKind kind, TJwwEntDim& d) const {
    (*this)(kind, d.lin);
    (*this)(kind, d.txt);
  }
  void operator()(TJwwEntKind, TJwwEntBlk& b) const { Move(b.px, b.py); }
  void operator()(TJwwEntKind, TJwwEntSld2& s) const {
    Move(s.x1, s.y1);
    Move(s.x2, s.y2);
  }
  void operator()(TJwwEntKind, TJwwEntSld3& s) const {
    Move(s.x1, s.y1);
    Move(s.x2, s.y2);
    Move(s.x3, s.y3);
  }
  void operator()(TJwwEntKind, TJwwEntSld4& s) const {
    Move(s.x1, s.y1);
    Move(s.x2, s.y2);
    Move(s.x3, s.y3);
    Move(s.x4, s.y4);
  }
  void operator()(TJwwEntKind, TJwwEntSldC& s) const { Move(s.cx, s.cy); }
  void operator()(TJwwEntKind, TJwwEntSldD& s) const { Move(s.cx, s.cy); }
};

}  // namespace

int main(int argc, char** argv) {
  platform::InitCommandLine(argc, argv);
  const std::vector<String>& args = platform::CommandLineArguments();
  const Mover mover{args.size() > 0 ? StrToFloatZero(args[0]) : 0.0,
                    args.size() > 1 ? StrToFloatZero(args[1]) : 0.0};
  const String exchangeFile = jwwgaibu::ExchangeFileBesideProgram();

  TJGdata jg;
  jg.OpenTempFile(exchangeFile);
  jwwgaibu::ForEachEntity(jg, mover);
  jg.S_Init();  // before the first line: the host knows none of our attributes yet
  // Block insertions first: S_EntAllp ends by setting the host's current layer group and layer
  // back, which should stay the last word. Curves come back as polylines, after the rest.
  jwwgaibu::SendBlockInsertions(jg);
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  jg.S_Comment(u"offset " + FloatToText(mover.dx) + u" " + FloatToText(mover.dy));
  jg.SendMem(u"hr");
  return jg.SaveTempFile(exchangeFile) ? 0 : 1;
}
