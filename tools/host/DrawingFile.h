// The stand-in's drawing: a file of exchange lines (UTF-8, saved with its mark) that opens with
// six header lines (axis angle and the current layer group, layer, colour, line type and width)
// and goes on with the drawing's attribute and entity lines: what the transforms returned, in
// order (a transform that was handed the drawing returns its replacement). Read with
// JwwGaibu, the header lines come first and so give the current attributes.
#pragma once

#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"

namespace host {

struct DrawingHeader {
  double axis = 0.0;    // hk, degrees
  int layerGroup = 0;   // lg, 0..15
  int layer = 0;        // ly, 0..15
  int colour = 1;       // lc
  int lineType = 1;     // lt
  int width = 0;        // lw
};

struct Drawing {
  DrawingHeader header;
  std::vector<String> body;  // the lines applied so far
};

// "hk AXIS", "lgG", "lyL", "lcC", "ltT", "lwW": what the host hands over before every run.
std::vector<String> HeaderLines(const DrawingHeader& header);

// The drawing file is read as UTF-8, or as its byte-order mark says (UTF-8, UTF-16), and
// strictly: a file that does not decode is an error, never read by guesswork, so that the
// drawing is not written back with its texts mangled.

// Loads a drawing file. A file that does not exist is a new drawing with the default header.
// The header values are read with JwwGaibu (first layer-group, layer, ... line of the file);
// when the file opens with the six header lines they are not part of the body. False, with
// `error` set, when the file exists but cannot be read or decoded; the file is not touched.
bool LoadDrawing(const String& fileName, Drawing& drawing, std::string& error);

// Reads the drawing file into `jg` with JwwGaibu, decoded as LoadDrawing decodes it. A file that
// does not exist leaves `jg` as it is. False, with `error` set, as LoadDrawing.
bool ReadDrawingState(const String& fileName, TJGdata& jg, std::string& error);

// The header lines followed by the body: the drawing file's lines, and what the host hands a
// transform that is to rewrite the drawing.
std::vector<String> DrawingLines(const Drawing& drawing);

// Writes the header lines and the body, replacing the file as a whole only once the new one is
// complete (platform/UserFile.h): a save that fails leaves the file as it was. False on
// failure, with `error` set to a sentence that names the file and says so.
bool SaveDrawing(const String& fileName, const Drawing& drawing, std::string& error);
bool SaveDrawing(const String& fileName, const Drawing& drawing);

// The drawing file's lines and a summary read with JwwGaibu: axis, current attributes and the
// number of entities of each kind present. False, with `error` set, when it does not exist or
// cannot be read.
bool ShowDrawing(const String& fileName, std::string& text, std::string& error);

}  // namespace host
