// What the host takes from a batch file before it runs it: the "REM #c" prompts, one per value
// to be typed, and the "start" line that runs the transform.
#pragma once

#include <string>
#include <vector>

#include "common/MyFunc.h"

namespace host {

struct BatchFile {
  std::vector<String> prompts;  // the text after "REM #c ", in file order
  String startLine;             // the first "start" line as written (empty when there is none)
};

// Picks the prompts and the start line out of a batch file's lines. "REM" is matched in any
// case; "#c" must stand alone ("REM #cd" is another directive). Lines of any other kind are
// the command interpreter's business and are passed over.
BatchFile ParseBatchLines(const std::vector<String>& lines);

// Loads a batch file as the host does (told by its byte-order mark, else the ANSI code page)
// and parses it. False when the file cannot be read or decoded.
bool LoadBatchFile(const String& fileName, BatchFile& batch);

}  // namespace host
