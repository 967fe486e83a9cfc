// mirror: an example external transform built on JwwGaibu. It reads the drawing that the host
// handed over in JWC_TEMP.TXT (in the program's own folder), mirrors every entity about the line
// through two points, writes the drawing back as it came (each entity where it stood), answers
// "hr" and saves the exchange file for the host.
//
// Usage: mirror X1 Y1 X2 Y2   (numbers with a point as decimal separator)
// mirror.bat, beside this file, asks the host's user for the two points and runs it. With the
// host stand-in of the m726 project:
//   m726host --tool-dir DIR --drawing drawing.txt --hand-over mirror.bat 0,0 0,1
//
// A point that is not a number, a point missing, or two equal points (no line) are refused: the
// program writes nothing, so the host reads "hq" alone and keeps its drawing as it was. So does
// an Escape that stops the writing back.
//
// The library's jwwgaibu::Mirror (exchange/Geometry.h) does the work: points are mirrored,
// texts stay readable (each fills its mirrored box and keeps its base-point code), arcs stay
// counter-clockwise, the sweeps of round solids change sign, point marks mirror their angle,
// and a block insertion moves with its insertion point (its block is the host's).
#include <vector>

#include "common/MyFunc.h"
#include "exchange/EntViews.h"
#include "exchange/ExchangeFilePath.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "exchange/WriteBack.h"
#include "platform/System.h"

namespace {

// The two points from the command line; false when one is missing or mistyped, or when they
// are equal.
bool ReadLine(const std::vector<String>& args, double (&p)[4]) {
  if (args.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    if (!TryStrToFloat(args[i], p[i])) return false;
  }
  return !(p[0] == p[2] && p[1] == p[3]);
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitCommandLine(argc, argv);
  const String exchangeFile = jwwgaibu::ExchangeFileBesideProgram();
  TJGdata jg;
  double p[4] = {};
  // Nothing written: the file says "hq" and the host keeps its drawing.
  if (!ReadLine(platform::CommandLineArguments(), p)) return jg.SaveTempFile(exchangeFile) ? 0 : 1;

  jg.OpenTempFile(exchangeFile);
  jwwgaibu::Mirror(jg, p[0], p[1], p[2], p[3]);
  // "hq" alone keeps the drawing when Escape stopped the writing back.
  if (jwwgaibu::WriteBackDrawing(jg)) {
    jg.S_Comment(u"mirror " + FloatToText(p[0]) + u" " + FloatToText(p[1]) + u" " +
                 FloatToText(p[2]) + u" " + FloatToText(p[3]));
    jg.SendMem(u"hr");
  }
  return jg.SaveTempFile(exchangeFile) ? 0 : 1;
}
