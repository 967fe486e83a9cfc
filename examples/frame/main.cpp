// frame: an example external transform built on JwwGaibu. It reads the drawing that the host
// handed over in JWC_TEMP.TXT (in the program's own folder), draws a rectangle around the
// drawing's extent with a margin, on the host's current layer, colour and line type, writes the
// drawing back as it came with the rectangle after it (as one polyline), answers "hr" and saves
// the exchange file for the host.
//
// Usage: frame MARGIN   (a number with a point as decimal separator, 0 or more)
// frame.bat, beside this file, asks the host's user for the margin and runs it. With the host
// stand-in of the m726 project:
//   m726host --tool-dir DIR --drawing drawing.txt --hand-over frame.bat 5
//
// A margin that is not a number or is below 0, and a drawing without extent (no entities, or
// only ones that describe no shape), are refused: the program writes nothing, so the host reads
// "hq" alone and keeps its drawing as it was. So does an Escape that stops the writing back.
//
// The extent is the library's (jwwgaibu::Extent, exchange/Geometry.h): exact for arcs, ellipses
// and round solids, texts by their box (character width, height, spacing and base point), point
// marks and block insertions by their position.
#include <vector>

#include "common/MyFunc.h"
#include "exchange/EntViews.h"
#include "exchange/ExchangeFilePath.h"
#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "exchange/WriteBack.h"
#include "platform/System.h"

namespace {

// The rectangle, appended as one curve on the host's current attributes.
void AppendFrame(TJGdata& jg, const jwwgaibu::Box& b, double margin) {
  const double x1 = b.x1 - margin, y1 = b.y1 - margin, x2 = b.x2 + margin, y2 = b.y2 + margin;
  jg.A_LGrp(jg.CurLGrp);
  jg.A_Lay(jg.CurLay);
  jg.A_Col(jg.CurCol, 0);
  jg.A_Ltp(jg.CurLtp, 0);
  jg.A_Wid(jg.CurWid);
  jg.A_Attr(0);
  jg.A_BeginCurve();
  jg.A_Line(x1, y1, x2, y1);
  jg.A_Line(x2, y1, x2, y2);
  jg.A_Line(x2, y2, x1, y2);
  jg.A_Line(x1, y2, x1, y1);
  jg.A_EndCurve();
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitCommandLine(argc, argv);
  const String exchangeFile = jwwgaibu::ExchangeFileBesideProgram();
  TJGdata jg;
  const std::vector<String> args = platform::CommandLineArguments();
  double margin = 0.0;
  // Nothing written: the file says "hq" and the host keeps its drawing.
  if (args.empty() || !TryStrToFloat(args[0], margin) || !(margin >= 0)) {
    return jg.SaveTempFile(exchangeFile) ? 0 : 1;
  }

  jg.OpenTempFile(exchangeFile);
  const jwwgaibu::Box box = jwwgaibu::Extent(jg);
  // A frame of one point (a drawing of one point and no margin) would be no rectangle.
  if (box.empty() || (box.x1 == box.x2 && box.y1 == box.y2 && margin == 0)) {
    jg.StopJwwGaibu();
    return jg.SaveTempFile(exchangeFile) ? 0 : 1;
  }
  AppendFrame(jg, box, margin);
  // "hq" alone keeps the drawing when Escape stopped the writing back.
  if (jwwgaibu::WriteBackDrawing(jg)) {
    jg.S_Comment(u"frame " + FloatToText(box.x1 - margin) + u" " + FloatToText(box.y1 - margin) +
                 u" " + FloatToText(box.x2 + margin) + u" " + FloatToText(box.y2 + margin));
    jg.SendMem(u"hr");
  }
  return jg.SaveTempFile(exchangeFile) ? 0 : 1;
}
