// scale: an example external transform built on JwwGaibu. It reads the drawing that the host
// handed over in JWC_TEMP.TXT (in the program's own folder), scales every entity by FACTOR
// about the base point X, Y, writes the drawing back in its place, answers "hr" and saves the
// exchange file for the host.
//
// Usage: scale FACTOR [X Y]   (numbers with a point as decimal separator; the base point is
//                              0, 0 when it is not given)
// scale.bat, beside this file, asks the host's user for the factor and the base point and runs
// it. With the host stand-in of the m726 project:
//   m726host --tool-dir DIR --drawing drawing.txt --hand-over scale.bat 2 10,20
//
// A factor or base point that is not a number, and a factor that is not above 0, are refused:
// the program writes nothing, so the host reads "hq" alone and keeps its drawing as it was.
// So does an Escape that stops the writing back.
//
// The library's jwwgaibu::Scale (exchange/Geometry.h) does the work: every point of an entity
// about the base point; the radius of circles, arcs and circular solids and the inner radius of
// rings; the width, height and spacing of texts and dimension texts; the scale of point marks.
// Angles, flatness ratios and a text's direction vector (x2, y2) stay as they are. A text of
// character kind 1..10 would take its size from the host's table when written back as "cnK",
// which would undo the scaling; it becomes character kind 0 with its own scaled size and its
// kind's colour instead. A block insertion moves with its insertion point; the block's own
// content is the host's and keeps its size.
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

struct Scaling {
  double factor = 1.0, bx = 0.0, by = 0.0;
};

// The factor and base point from the command line; false when one of them is mistyped.
bool ReadScaling(const std::vector<String>& args, Scaling& s) {
  if (args.empty() || !TryStrToFloat(args[0], s.factor) || !(s.factor > 0)) return false;
  if (args.size() > 1 && !TryStrToFloat(args[1], s.bx)) return false;
  if (args.size() > 2 && !TryStrToFloat(args[2], s.by)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitCommandLine(argc, argv);
  const String exchangeFile = jwwgaibu::ExchangeFileBesideProgram();
  TJGdata jg;
  Scaling scaling;
  // Nothing written: the file says "hq" and the host keeps its drawing.
  if (!ReadScaling(platform::CommandLineArguments(), scaling)) {
    return jg.SaveTempFile(exchangeFile) ? 0 : 1;
  }

  jg.OpenTempFile(exchangeFile);
  jwwgaibu::Scale(jg, scaling.bx, scaling.by, scaling.factor);
  jg.S_Init();  // before the first line: the host knows none of our attributes yet
  // Block insertions first: S_EntAllp ends by setting the host's current layer group and layer
  // back, which should stay the last word. Curves come back as polylines, after the rest.
  jwwgaibu::SendBlockInsertions(jg);
  jg.S_EntAllp(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  if (jg.EscapeStopped()) {
    jg.StopJwwGaibu();  // not even the closing layer lines: "hq" alone keeps the drawing
  } else {
    jg.S_Comment(u"scale " + FloatToText(scaling.factor) + u" " + FloatToText(scaling.bx) + u" " +
                 FloatToText(scaling.by));
    jg.SendMem(u"hr");
  }
  return jg.SaveTempFile(exchangeFile) ? 0 : 1;
}
