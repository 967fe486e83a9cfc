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
// The library's jwwgaibu::Move (exchange/Geometry.h) moves every point of an entity. A text's
// x2, y2 is not a point but the direction of its base line (a vector), so it stays as it is; so
// does the direction of a dimension's text. A move that would take the drawing beyond 1e300 is
// refused: the program answers "hq", which keeps the host's drawing, with a comment saying so.
#include <vector>

#include "common/MyFunc.h"
#include "exchange/EntViews.h"
#include "exchange/ExchangeFilePath.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "exchange/WriteBack.h"
#include "platform/System.h"

namespace {

constexpr int kKeep = -1;  // the override of S_EntAllp that keeps each entity's own value

// The move typed by the user.
struct Offset {
  double dx, dy;
};

}  // namespace

int main(int argc, char** argv) {
  platform::InitCommandLine(argc, argv);
  const std::vector<String>& args = platform::CommandLineArguments();
  const Offset offset{args.size() > 0 ? StrToFloatZero(args[0]) : 0.0,
                      args.size() > 1 ? StrToFloatZero(args[1]) : 0.0};
  const String exchangeFile = jwwgaibu::ExchangeFileBesideProgram();

  TJGdata jg;
  jg.OpenTempFile(exchangeFile);
  if (!jwwgaibu::Move(jg, offset.dx, offset.dy)) {
    // Nothing was moved: "hq" keeps the host's drawing, and the comment says why.
    jg.S_Comment(u"offset: not done, the drawing would reach beyond 1e300");
    jg.SendMem(u"hq");
    return jg.SaveTempFile(exchangeFile) ? 0 : 1;
  }
  jg.S_Init();  // before the first line: the host knows none of our attributes yet
  // Block insertions first: S_EntAllp ends by setting the host's current layer group and layer
  // back, which should stay the last word. Curves come back as polylines, after the rest.
  jwwgaibu::SendBlockInsertions(jg);
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  jg.S_Comment(u"offset " + FloatToText(offset.dx) + u" " + FloatToText(offset.dy));
  jg.SendMem(u"hr");
  return jg.SaveTempFile(exchangeFile) ? 0 : 1;
}
