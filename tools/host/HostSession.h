// A session at the host: run a batch file, follow the "h/NAME.bat" answers from one batch file
// to the next, and apply what each transform returns to the drawing.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/host/ExchangeRun.h"

namespace host {

struct HostOptions {
  ExchangeSettings exchange;
  std::string drawingFile;
  // Header values that replace those of the drawing file (or of a new drawing).
  std::optional<double> axis;
  std::optional<int> layerGroup, layer, colour, lineType, width;
  std::string batch;                // first batch file: a name in the tool folder; "" for none
  std::vector<std::string> values;  // typed values, one per prompt across the chain
  bool askTerminal = false;         // ask for further values on the terminal
  bool show = false;                // print the drawing at the end
  std::string svgFile;              // the drawing's picture (SVG) is written here at the end
  int maxExchanges = 100;           // guard against batch files that answer each other forever
  bool allowLostCharacters = false;  // hand over texts that the ANSI code page turns into "?"
};

// Whether a line is a response line of the transform: "hr", "hq" or "h/" and a name.
bool IsResponseLine(const String& line);

// Whether a returned line belongs in the drawing: attribute and entity lines do (hhp, the
// indicated-point number of the next entity, among them); comment lines (h#), the other h lines
// and empty lines do not.
bool IsDrawingLine(const String& line);

// Runs the session; prompts, commands and answers go to `out`, failures to `err`. Returns the
// process exit status: 0 when the session ended (on "hr", "hq", a reply without response line
// or a cancelled prompt), 1 on a failure, which leaves the drawing file as the last complete
// exchange made it (a save that fails leaves the file as it was), also when a text to be handed
// over in an ANSI code page other than 932 would lose characters there (CodePageLoss) and
// allowLostCharacters is not set; 2 when the picture file is the drawing file itself, or the
// drawing file is the tool folder's exchange file (nothing is run or written then).
int RunHostSession(const HostOptions& options, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace host
